#pragma once

#include <cstdint>

namespace overview {

// Where the contour reads frames. The first pass reads every `firstHop`-th
// sample frame from 0 up to the last full frame, about one frame per pixel
// column; each later pass halves the hop and reads the frames halfway between
// those already read, down to `finestHop`. Hops are powers of two, so every
// pass's frames lie on the grid of the finest.
struct ContourPlan {
    std::int64_t firstHop = 1;
    std::int64_t finestHop = 1;

    int Passes() const;
    std::int64_t HopOfPass(int pass) const { return firstHop >> pass; }
    // The sample frames a pass reads, given the first sample frame of the
    // last full frame.
    std::int64_t FramesOfPass(int pass, std::int64_t lastFrame) const;
    // The first sample frame of the index-th frame a pass reads.
    std::int64_t FrameOfPass(int pass, std::int64_t index) const;
};

// Frames of `frameSize` sample frames from 0 to `lastFrame`, drawn over
// `columns` pixel columns. Refinement stops at an eighth of a frame or at
// 64 frames per column, whichever comes first.
ContourPlan PlanContour(std::int64_t lastFrame, int columns, std::int32_t frameSize);

}  // namespace overview
