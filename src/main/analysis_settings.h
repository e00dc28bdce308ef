#pragma once

#include "analysis/spectrum_buffers.h"
#include "frames/frame_analyser.h"

namespace workspace {

// The analysis settings in force, as anyone outside the workspace reads them:
// what the detection of one frame reads (frame size, range, threshold, low
// cut, rates) with the channels and depth the spectrum view passes, and the
// workspace's spectrum buffers, which carry the noise floor and the sizes a
// frame analyser starts from.
struct AnalysisSettings {
    frames::FrameAnalysisSettings frame;
    analysis::SpectrumBuffers buffers;

    std::int32_t FrameSize() const { return frame.detection.frameSize; }
    double MaxFreq() const { return frame.detection.fftMaxFreq; }
};

}  // namespace workspace
