/*
 * Checks the on-screen keyboard's rules: the whole-hertz frequency of each key, which keys are
 * natural, their resting colours, and which keys are painted for a given pitch. The paint cases
 * compare complete lists, so the order of painting counts as well as the keys and colours. The
 * PrintTo overloads make failures readable.
 */
#include "synth/note_keyboard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace synth {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// KeyPaint; elsewhere a failure would not print these fields.
void PrintTo(const KeyPaint& paint, std::ostream* os) {
    *os << "{key " << paint.key << ", colour " << paint.colour << "}";
}

}  // namespace synth

namespace {

using synth::KeyPaint;

constexpr common::Colour kRed = 255;

// 65792 is 65536 + 256, so c lands in both upper bytes while the lowest stays 255. Shade(0) equals
// kRed and Shade(128) is 0x8080FF; c must stay within 0 to 255.
common::Colour Shade(std::int32_t c) {
    return static_cast<common::Colour>(c) * 65792 + 255;
}

TEST(NoteKeyboardTest, FrequenciesAreEqualTemperamentExceptTwoFixedKeys) {
    EXPECT_EQ(synth::KeyFrequency(5), 83);    // E2: 82.4 Hz
    EXPECT_EQ(synth::KeyFrequency(45), 830);  // G#5: 830.6 Hz
    for (int key = 1; key <= synth::kKeyCount; ++key) {
        // Plain rounding would give 82 and 831 for these two keys, so the formula below must not
        // be applied to them.
        if (key == 5 || key == 45) {
            continue;
        }
        // Key 34 is A4, and twelve keys double the frequency. Key 1 lies 33 semitones lower, at
        // 65.4 Hz, which rounds to 65.
        const double tempered = 440.0 * std::pow(2.0, (key - 34) / 12.0);
        EXPECT_EQ(synth::KeyFrequency(key), std::lround(tempered)) << "key " << key;
    }
    EXPECT_EQ(synth::KeyFrequency(1), 65);
    EXPECT_EQ(synth::KeyFrequency(53), 1319);
}

TEST(NoteKeyboardTest, KeyNumbersOffTheKeyboardHaveNoNote) {
    // Keys count from 1, so 0 is already off the keyboard.
    for (const int key : {0, -1, synth::kKeyCount + 1}) {
        EXPECT_EQ(synth::KeyFrequency(key), 0) << "key " << key;
        EXPECT_FALSE(synth::IsNaturalKey(key)) << "key " << key;
    }
}

TEST(NoteKeyboardTest, NaturalsRestWhiteAndSharpsBlack) {
    // C2 C#2 D2 D#2 E2 F2 F#2 G2 G#2 A2 A#2 B2 and the C3 that starts the next octave.
    const std::vector<bool> octave = {true, false, true, false, true, true, false,
                                      true, false, true, false, true, true};
    for (int key = 1; key <= 13; ++key) {
        EXPECT_EQ(synth::IsNaturalKey(key), octave[key - 1]) << "key " << key;
    }
    EXPECT_TRUE(synth::IsNaturalKey(53));   // E6
    EXPECT_FALSE(synth::IsNaturalKey(52));  // D#6
    // Key 34 is the natural A4 and key 33 the sharp just below it.
    EXPECT_EQ(synth::RestingKeyColour(34), 0xFFFFFFu);
    EXPECT_EQ(synth::RestingKeyColour(33), 0u);
}

struct PaintCase {
    std::int32_t pitch;
    std::vector<KeyPaint> paints;
};

void PrintTo(const PaintCase& c, std::ostream* os) {
    *os << "pitch " << c.pitch;
}

class NearestKeyTest : public testing::TestWithParam<PaintCase> {};

TEST_P(NearestKeyTest, PaintsInOrder) {
    EXPECT_EQ(synth::NearestKeyPaints(GetParam().pitch), GetParam().paints);
}

// The two keys sound at 415 and 440 Hz, and a pitch within 1 Hz of either paints that key alone in
// full red. Between them the two shades add up to 128 over a half distance of 12. At 426 the lower
// key gets 9 * 128 / 12 = 96 and the upper 32; at 427 the upper gets 11 * 128 / 12, rounded to
// 117, and the lower 11.
INSTANTIATE_TEST_SUITE_P(BetweenGSharp4AndA4, NearestKeyTest,
                         testing::Values(PaintCase{414, {{33, kRed}}}, PaintCase{415, {{33, kRed}}},
                                         PaintCase{416, {{33, kRed}}},
                                         // Below the midpoint the upper key is painted first.
                                         PaintCase{417, {{34, Shade(128)}, {33, Shade(0)}}},
                                         PaintCase{426, {{34, Shade(32)}, {33, Shade(96)}}},
                                         // From the midpoint on the lower key is painted first.
                                         PaintCase{427, {{33, Shade(11)}, {34, Shade(117)}}},
                                         PaintCase{438, {{33, Shade(128)}, {34, Shade(0)}}},
                                         PaintCase{439, {{34, kRed}}}, PaintCase{440, {{34, kRed}}},
                                         PaintCase{441, {{34, kRed}}}));

// The end keys keep the same 1 Hz reach outwards: 64 still paints key 1 and 1320 key 53, while 63
// and 1321 give an empty list, as do zero and negative pitches.
INSTANTIATE_TEST_SUITE_P(
    RangesAndEnds, NearestKeyTest,
    testing::Values(PaintCase{276, {{26, kRed}}},  // lower range
                    PaintCase{277, {{26, kRed}}},  // upper range
                    PaintCase{278, {{26, kRed}}}, PaintCase{63, {}}, PaintCase{64, {{1, kRed}}},
                    PaintCase{1320, {{53, kRed}}}, PaintCase{1321, {}}, PaintCase{0, {}},
                    PaintCase{-100, {}},
                    // C2 (65) and C#2 (69): half 2, mid 67, so only 67 blends.
                    PaintCase{66, {{1, kRed}}}, PaintCase{67, {{1, Shade(128)}, {2, Shade(0)}}},
                    PaintCase{68, {{2, kRed}}},
                    // A4 (440) and A#4 (466), half 13: u = 3 * 128 / 13 = 29.54 rounds up.
                    PaintCase{445, {{35, Shade(98)}, {34, Shade(30)}}}));

}  // namespace
