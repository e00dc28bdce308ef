#include "synth/note_keyboard.h"

#include <array>

#include "common/rounding.h"

namespace synth {

namespace {

// Equal temperament from A4 = 440 Hz rounded to whole Hz, except E2 (83, not 82) and G#5 (830, not
// 831), which the keyboard has always used.
constexpr std::array<std::int32_t, kKeyCount> kKeyFrequencies = {
    65,  69,  73,  78,  83,  87,  92,  98,  104, 110, 117, 123, 131,  139,  147,  156,  165, 175,
    185, 196, 208, 220, 233, 247, 262, 277, 294, 311, 330, 349, 370,  392,  415,  440,  466, 494,
    523, 554, 587, 622, 659, 698, 740, 784, 830, 880, 932, 988, 1047, 1109, 1175, 1245, 1319};

// Which notes of an octave, counted from C, are natural; key 1 is a C.
constexpr std::array<bool, 12> kNaturalInOctave = {true,  false, true,  false, true,  true,
                                                   false, true,  false, true,  false, true};

// Pitches below this search the lower keys 1 ... 26, the others keys 25 ... 53.
constexpr std::int32_t kUpperRangePitch = 277;
constexpr int kLowerRangeLastKey = 26;
constexpr int kUpperRangeFirstKey = 25;

// Shades run from 0 (pure red) to kPalestShade (0x8080FF): red stays full, green and blue equal.
constexpr std::int32_t kPalestShade = 128;
constexpr common::Colour kShadeStep = 0x010100;

bool IsKey(int key) {
    return key >= 1 && key <= kKeyCount;
}

common::Colour ShadeColour(std::int32_t shade) {
    return static_cast<common::Colour>(shade) * kShadeStep + common::colours::kRed;
}

// Two neighbours lo (key - 1) and hi (key) shaded for a pitch at least 2 Hz from both: the key on
// the pitch's side of the midpoint gets shade u, pure red 2 Hz from it; the other one 128 - u.
std::vector<KeyPaint> BlendPaints(int key, std::int32_t pitch) {
    const std::int32_t lo = KeyFrequency(key - 1);
    const std::int32_t hi = KeyFrequency(key);
    const std::int32_t half = (hi - lo) / 2;
    const std::int32_t mid = (hi + lo) / 2;
    const auto shadeFor = [half](std::int32_t distance) {
        return common::RoundEven32(static_cast<double>(distance * kPalestShade) / half);
    };
    if (pitch >= mid) {
        const std::int32_t u = shadeFor(hi - 2 - pitch);
        return {{key - 1, ShadeColour(kPalestShade - u)}, {key, ShadeColour(u)}};
    }
    const std::int32_t u = shadeFor(pitch - lo - 2);
    return {{key, ShadeColour(kPalestShade - u)}, {key - 1, ShadeColour(u)}};
}

}  // namespace

std::int32_t KeyFrequency(int key) {
    return IsKey(key) ? kKeyFrequencies[static_cast<std::size_t>(key - 1)] : 0;
}

bool IsNaturalKey(int key) {
    return IsKey(key) && kNaturalInOctave[static_cast<std::size_t>((key - 1) % 12)];
}

common::Colour RestingKeyColour(int key) {
    return IsNaturalKey(key) ? common::colours::kWhite : common::colours::kBlack;
}

std::vector<KeyPaint> NearestKeyPaints(std::int32_t pitch) {
    const bool upper = pitch >= kUpperRangePitch;
    const int first = upper ? kUpperRangeFirstKey : 1;
    const int last = upper ? kKeyCount : kLowerRangeLastKey;
    for (int key = first; key <= last; ++key) {
        const std::int32_t frequency = KeyFrequency(key);
        if (pitch >= frequency - 1 && pitch <= frequency + 1) {
            return {{key, common::colours::kRed}};
        }
        // Once a pitch fits between two keys, no higher key can be within reach of it.
        if (key >= 2 && pitch >= KeyFrequency(key - 1) + 2 && pitch <= frequency - 2) {
            return BlendPaints(key, pitch);
        }
    }
    return {};
}

}  // namespace synth
