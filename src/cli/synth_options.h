#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "common/harmonic_count.h"
#include "main/tformmain.h"

namespace cli {

struct SynthOptions {
    std::int32_t frequency = 0;  // base frequency in Hz, 1 ... 2000
    // Level 0 ... 100 of harmonics 1 ... 20; harmonics not given are 0.
    std::array<std::int32_t, common::kHarmonicCount> levels{100};
    // Start phase in radians of harmonics 1 ... 20; phases not given are 0.
    std::array<double, common::kHarmonicCount> phases{};
    std::int32_t volume = 10;  // loudness, 0 ... 300
    std::int32_t tenths = 5;   // length in tenths of a second, 1 ... 30
    bool help = false;
    std::string output;
};

// Throws UsageError for anything the command cannot take; --freq and the output
// file are required.
SynthOptions ParseSynthOptions(std::span<const std::string> arguments);

// The same options without the output file, for a tone made in memory.
SynthOptions ParseToneOptions(std::span<const std::string> arguments);

}  // namespace cli
