#pragma once

#include <cstdint>
#include <vector>

#include "analysis/spectrum_buffers.h"

namespace analysis::testing {

inline constexpr double kTestRate = 22050.0;

struct Sine {
    double amplitude;
    double frequency;
    double phase = 0.0;
};

// 16-bit mono little-endian samples Round(sum of a * sin(2 pi f i / 22050 + phase)).
std::vector<std::uint8_t> SineFrame16(const std::vector<Sine>& sines, std::int32_t frames);

// Windows and transforms one mono 16-bit frame as the spectrum view does.
bool AnalyseMono16(SpectrumBuffers& buffers, const std::vector<std::uint8_t>& data,
                   std::int32_t frames);

}  // namespace analysis::testing
