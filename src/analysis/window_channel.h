#pragma once

#include <cstdint>
#include <span>

#include "analysis/spectrum_buffers.h"

namespace analysis {

// Converts one channel of the frame of n sample frames that starts at byte
// `offset` of `data` into signed samples, multiplies them by the Hamming window
// and stores them in fftIn[0 ... n-1]. Sample frame i of channel c lies at byte
// offset + (i * channels + c) * bits / 8; 8-bit samples are unsigned around 128,
// 16-bit samples signed little-endian.
//
// A sample whose bytes would lie outside `data` is taken as silence. Nothing is
// written for a bit depth other than 8 or 16 (fftIn keeps its content), nor for
// n below 2 or beyond the buffers' capacity.
void WindowChannel(SpectrumBuffers& buffers, std::int32_t n, std::span<const std::uint8_t> data,
                   std::int64_t offset, int channel, int channels, int bits);

}  // namespace analysis
