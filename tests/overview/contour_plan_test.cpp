#include "overview/contour_plan.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct PlanCase {
    std::int64_t lastFrame;
    int columns;
    std::int32_t frameSize;
    std::int64_t firstHop;
    std::int64_t finestHop;
};

class ContourPlanTest : public ::testing::TestWithParam<PlanCase> {};

// The passes together read every frame of the finest grid exactly once.
TEST_P(ContourPlanTest, PassesCoverTheFinestGridOnce) {
    const PlanCase c = GetParam();
    const overview::ContourPlan plan = overview::PlanContour(c.lastFrame, c.columns, c.frameSize);
    EXPECT_EQ(plan.firstHop, c.firstHop);
    EXPECT_EQ(plan.finestHop, c.finestHop);
    // About one frame per column at first.
    EXPECT_LE(plan.FramesOfPass(0, c.lastFrame), c.columns + 1);
    std::set<std::int64_t> frames;
    for (int pass = 0; pass < plan.Passes(); ++pass) {
        for (std::int64_t i = 0; i < plan.FramesOfPass(pass, c.lastFrame); ++i) {
            const std::int64_t frame = plan.FrameOfPass(pass, i);
            EXPECT_LE(frame, c.lastFrame);
            EXPECT_EQ(frame % plan.finestHop, 0);
            EXPECT_TRUE(frames.insert(frame).second) << "frame " << frame << " read twice";
        }
    }
    EXPECT_EQ(static_cast<std::int64_t>(frames.size()), c.lastFrame / plan.finestHop + 1);
}

INSTANTIATE_TEST_SUITE_P(Sounds, ContourPlanTest,
                         ::testing::Values(
                             // 4 s at 22050 Hz over 100 columns: 1024 down to an eighth of a frame.
                             PlanCase{86152, 100, 2048, 1024, 256},
                             // Over 854 columns: one pass, already finer than a column.
                             PlanCase{86152, 854, 2048, 128, 128},
                             // An hour: 64 frames per column at most.
                             PlanCase{79380000 - 2048, 854, 2048, 131072, 2048},
                             // Exactly one frame: one reading.
                             PlanCase{0, 300, 256, 1, 1}));

}  // namespace
