/*
 * Runs InterpolatePeak over a table of three-point peaks and compares the position it returns with
 * one worked out by hand. The cases cover symmetry, ties with either neighbour, a higher neighbour
 * on each side, and flat flanks, where the middle position must come back unchanged.
 */
#include "analysis/interpolate_peak.h"

#include <gtest/gtest.h>

namespace analysis {
namespace {

// The heights belong to the fixed positions 40, 41 and 42, so expected is a position on that axis,
// not a height.
struct InterpolationCase {
    const char* name;
    double y0, y1, y2;
    double expected;
};

class InterpolatePeakTest : public ::testing::TestWithParam<InterpolationCase> {};

TEST_P(InterpolatePeakTest, PlacesTheTopBetweenTheNeighbours) {
    const InterpolationCase& c = GetParam();
    EXPECT_DOUBLE_EQ(InterpolatePeak(40.0, c.y0, 41.0, c.y1, 42.0, c.y2), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InterpolatePeakTest,
    ::testing::Values(InterpolationCase{"equal neighbours", 5.0, 10.0, 5.0, 41.0},
                      InterpolationCase{"left as high as the peak", 10.0, 10.0, 2.0, 40.5},
                      InterpolationCase{"right as high as the peak", 2.0, 10.0, 10.0, 41.5},
                      // x1 - 1/2 + (y1 - y0) / (2 (y1 - y2)) = 41 - 0.5 + 4 / 16
                      InterpolationCase{"higher left neighbour", 6.0, 10.0, 2.0, 40.75},
                      // x1 + 1/2 - (y1 - y2) / (2 (y1 - y0)) = 41 + 0.5 - 4 / 16
                      InterpolationCase{"higher right neighbour", 2.0, 10.0, 6.0, 41.25},
                      // The flank the formula measures is flat: no top can be placed.
                      InterpolationCase{"flat right flank", 12.0, 10.0, 10.0, 41.0},
                      InterpolationCase{"flat left flank", 10.0, 10.0, 12.0, 41.0},
                      InterpolationCase{"all equal", 10.0, 10.0, 10.0, 41.0}),
    [](const ::testing::TestParamInfo<InterpolationCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must
        // differ from one another, so a new case needs its own wording.
        std::string name = info.param.name;
        for (char& ch : name) {
            if (ch == ' ') {
                ch = '_';
            }
        }
        return name;
    });

}  // namespace
}  // namespace analysis
