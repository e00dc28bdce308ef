/*
 * Plans a coarse-to-fine reading of a sound: PlanContour fixes both hops, and the methods then
 * derive each pass's frame count and positions by arithmetic alone, which holds only while the
 * hops stay powers of two.
 */
#include "overview/contour_plan.h"

#include <algorithm>
#include <bit>

namespace overview {

namespace {

constexpr std::int64_t kMostFramesPerColumn = 64;
constexpr std::int32_t kFinestHopPerFrame = 8;

}  // namespace

int ContourPlan::Passes() const {
    // The difference of the exponents counts the halvings: hops 64 down to 8 give 6 - 3 + 1 = 4
    // passes.
    return std::countr_zero(static_cast<std::uint64_t>(firstHop)) -
           std::countr_zero(static_cast<std::uint64_t>(finestHop)) + 1;
}

std::int64_t ContourPlan::FramesOfPass(int pass, std::int64_t lastFrame) const {
    if (lastFrame < 0) {
        return 0;
    }
    const std::int64_t hop = HopOfPass(pass);
    if (pass == 0) {
        return lastFrame / hop + 1;
    }
    // The odd multiples of the hop: those in between the frames read before.
    return (lastFrame / hop + 1) / 2;
}

std::int64_t ContourPlan::FrameOfPass(int pass, std::int64_t index) const {
    const std::int64_t hop = HopOfPass(pass);
    return pass == 0 ? index * hop : (2 * index + 1) * hop;
}

ContourPlan PlanContour(std::int64_t lastFrame, int columns, std::int32_t frameSize) {
    const std::int64_t span = std::max<std::int64_t>(lastFrame, 1);
    const std::int64_t perColumn = std::max<std::int64_t>(span / std::max(columns, 1), 1);
    ContourPlan plan;
    plan.firstHop = static_cast<std::int64_t>(std::bit_ceil(static_cast<std::uint64_t>(perColumn)));
    const std::int64_t fraction = std::max<std::int64_t>(frameSize / kFinestHopPerFrame, 1);
    std::int64_t finest = plan.firstHop;
    // `fraction` is at least 1, so the loop ends before finest / 2 can be zero in the division. A
    // span of 480000 over 600 columns starts at 1024 and, with frames of 4096, stops at 512.
    while (finest / 2 >= fraction && span / (finest / 2) <= kMostFramesPerColumn * columns) {
        finest /= 2;
    }
    plan.finestHop = finest;
    return plan;
}

}  // namespace overview
