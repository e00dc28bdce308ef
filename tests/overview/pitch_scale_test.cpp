#include "overview/pitch_scale.h"

#include <gtest/gtest.h>

namespace {

struct NoteCase {
    double hz;
    const char* name;
    double cents;
};

class NearestNoteTest : public ::testing::TestWithParam<NoteCase> {};

TEST_P(NearestNoteTest, NamesTheNoteAndTheDeviation) {
    const overview::NearestNote note = overview::NoteNearest(GetParam().hz);
    EXPECT_EQ(note.name, GetParam().name);
    // Figures to a tenth of a cent, and the frequencies of the keyboard in whole Hz.
    EXPECT_NEAR(note.cents, GetParam().cents, 0.2);
}

INSTANTIATE_TEST_SUITE_P(Notes, NearestNoteTest,
                         ::testing::Values(NoteCase{440.0, "A4", 0.0}, NoteCase{261.63, "C4", 0.0},
                                           NoteCase{65.41, "C2", 0.0}, NoteCase{450.0, "A4", 38.9},
                                           NoteCase{454.0, "A#4", -45.8},
                                           NoteCase{1318.5, "E6", 0.0}));

TEST(PitchScaleTest, OctavesAreEvenlySpaced) {
    const overview::PitchScale scale{55.0, 1760.0, 0, 500};
    EXPECT_DOUBLE_EQ(scale.Y(1760.0), 0.0);
    EXPECT_DOUBLE_EQ(scale.Y(55.0), 500.0);
    EXPECT_NEAR(scale.Y(440.0) - scale.Y(880.0), 100.0, 1e-9);
    EXPECT_NEAR(scale.Y(110.0) - scale.Y(220.0), 100.0, 1e-9);
}

}  // namespace
