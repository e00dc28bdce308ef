/*
 * Converts between MIDI numbers, pitch classes and note names. PitchClassOf is the base of the
 * rest: it folds a number into 0 ... 11, which keeps table lookups in range and lets OctaveOf
 * divide exactly. Parsing accepts more spellings than naming gives out, so "D#" reads as 3 and is
 * named "E♭".
 */
#include "tuning/note_spelling.h"

#include <array>
#include <cctype>

namespace tuning {

namespace {

constexpr std::array<std::string_view, kPitchClasses> kNames{"C",  "C♯", "D",  "E♭", "E",  "F",
                                                             "F♯", "G",  "A♭", "A",  "B♭", "B"};
// Pitch classes of the letters A ... G.
constexpr std::array<int, 7> kLetterClasses{9, 11, 0, 2, 4, 5, 7};

constexpr std::array<std::string_view, 2> kSharps{"♯", "#"};
constexpr std::array<std::string_view, 2> kFlats{"♭", "b"};

bool IsOneOf(std::string_view text, const std::array<std::string_view, 2>& signs) {
    return text == signs[0] || text == signs[1];
}

}  // namespace

int PitchClassOf(int midi) {
    // The remainder in C++ takes the sign of the number, hence the second fold: -1 gives -1, then
    // 11, while 14 gives 2, then 14, then 2.
    return ((midi % kPitchClasses) + kPitchClasses) % kPitchClasses;
}

int OctaveOf(int midi) {
    // Floor division: the note below C-1 is B-2.
    const int octaveFromMidiZero = (midi - PitchClassOf(midi)) / kPitchClasses;
    // MIDI 0 is C-1, hence the 1 taken off: 69 gives (69 - 9) / 12 = 5, so octave 4.
    return octaveFromMidiZero - 1;
}

std::string PitchClassName(int pitchClass) {
    return std::string(kNames[static_cast<std::size_t>(PitchClassOf(pitchClass))]);
}

std::string NoteName(int midi) {
    return PitchClassName(PitchClassOf(midi)) + std::to_string(OctaveOf(midi));
}

std::optional<int> ParsePitchClass(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    // The cast matters because toupper is undefined for negative char values, which bytes of a
    // UTF-8 sign can be.
    const int letter = std::toupper(static_cast<unsigned char>(text.front())) - 'A';
    if (letter < 0 || letter >= static_cast<int>(kLetterClasses.size())) {
        return std::nullopt;
    }
    const int natural = kLetterClasses[static_cast<std::size_t>(letter)];
    // All that follows the letter must be one sign, so "Bbb" and "B4" give nothing.
    const std::string_view sign = text.substr(1);
    if (sign.empty()) {
        return natural;
    }
    if (IsOneOf(sign, kSharps)) {
        // Wraps at the octave: B♯ is 11 + 1 = 12, so 0.
        return PitchClassOf(natural + 1);
    }
    if (IsOneOf(sign, kFlats)) {
        return PitchClassOf(natural - 1);
    }
    return std::nullopt;
}

}  // namespace tuning
