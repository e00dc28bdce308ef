/*
 * Builds synthetic 16-bit mono frames from sums of sines and passes such frames through windowing
 * and the transform, leaving the spectrum in the caller's buffers.
 */
#include "sound_frames.h"

#include <cmath>
#include <numbers>

#include "analysis/transform_frame.h"
#include "analysis/window_channel.h"
#include "common/rounding.h"
#include "support/sample_bytes.h"

namespace analysis::testing {

std::vector<std::uint8_t> SineFrame16(const std::vector<Sine>& sines, std::int32_t frames) {
    std::vector<std::uint8_t> data;
    for (std::int32_t i = 0; i < frames; ++i) {
        double value = 0.0;
        for (const Sine& sine : sines) {
            value += sine.amplitude *
                     std::sin(2.0 * std::numbers::pi * sine.frequency * i / kTestRate + sine.phase);
        }
        // The summed amplitudes must stay within the 16-bit range, as nothing clamps the value
        // before the cast.
        testsupport::AppendSample16(data, static_cast<std::int16_t>(common::RoundEven(value)));
    }
    return data;
}

// The result is that of TransformFrame, false for a size it refuses.
bool AnalyseMono16(SpectrumBuffers& buffers, const std::vector<std::uint8_t>& data,
                   std::int32_t frames) {
    WindowChannel(buffers, frames, data, 0, 0, 1, 16);
    return TransformFrame(buffers, frames);
}

}  // namespace analysis::testing
