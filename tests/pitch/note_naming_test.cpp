/*
 * Checks the conversion between frequencies and note names in both directions, against a movable
 * A4, and the range that A4 may take. Note numbers are those of MIDI, with 69 for A4.
 */
#include "pitch/note_naming.h"

#include <gtest/gtest.h>

namespace {

// Positive cents mean that hz lies above the named note, negative that it lies below.
struct NoteCase {
    double hz;
    double a4Hz;
    const char* name;
    double cents;
};

class NearestNoteTest : public ::testing::TestWithParam<NoteCase> {};

TEST_P(NearestNoteTest, NamesTheNoteAndTheDeviation) {
    const pitch::NearestNote note = pitch::NoteNearest(GetParam().hz, GetParam().a4Hz);
    EXPECT_EQ(note.name, GetParam().name);
    // Figures to a tenth of a cent, and the frequencies of the keyboard in whole Hz.
    EXPECT_NEAR(note.cents, GetParam().cents, 0.2);
}

// 454 Hz is 54.2 cents above A4, past the halfway point of 50, so it is named A#4 at -45.8. With
// A4 at 480, 440 Hz lies 150.6 cents below it: G4 at -200 is nearer than G#4 at -100, leaving
// 49.4.
INSTANTIATE_TEST_SUITE_P(
    Notes, NearestNoteTest,
    ::testing::Values(NoteCase{440.0, 440.0, "A4", 0.0}, NoteCase{261.63, 440.0, "C4", 0.0},
                      NoteCase{65.41, 440.0, "C2", 0.0}, NoteCase{450.0, 440.0, "A4", 38.9},
                      NoteCase{454.0, 440.0, "A#4", -45.8}, NoteCase{1318.5, 440.0, "E6", 0.0},
                      NoteCase{27.5, 440.0, "A0", 0.0}, NoteCase{8.1758, 440.0, "C-1", 0.0},
                      // The same sounds against another A4.
                      NoteCase{440.0, 415.0, "A#4", 1.3}, NoteCase{432.0, 432.0, "A4", 0.0},
                      NoteCase{440.0, 480.0, "G4", 49.4}, NoteCase{440.0, 400.0, "B4", -35.0}));

TEST(NoteFrequencyTest, FollowsTheReference) {
    EXPECT_DOUBLE_EQ(pitch::NoteFrequency(69), 440.0);
    // Note 81 is twelve semitones above 69, hence twice the reference; note 60 is nine below, 442
    // · 2^(-9/12) = 262.815.
    EXPECT_DOUBLE_EQ(pitch::NoteFrequency(81, 432.0), 864.0);
    EXPECT_NEAR(pitch::NoteFrequency(60, 442.0), 262.815, 1e-3);
}

// Both ends belong to the range.
TEST(A4RangeTest, TakesFourHundredToFourHundredEighty) {
    EXPECT_TRUE(pitch::IsA4InRange(400.0));
    EXPECT_TRUE(pitch::IsA4InRange(480.0));
    EXPECT_FALSE(pitch::IsA4InRange(399.99));
    EXPECT_FALSE(pitch::IsA4InRange(480.01));
}

}  // namespace
