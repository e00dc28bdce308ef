#pragma once

#include <cstdint>
#include <ostream>
#include <span>

#include "cli/analyze_command.h"

namespace cli {

// Sample frames held in memory rather than in a file.
struct SampleSound {
    std::span<const std::int16_t> samples;  // interleaved, channels after channels
    std::int32_t channels = 1;              // 1 or 2
    std::uint32_t rate = 0;                 // sample frames per second
};

// Analyses `sound` exactly as `analyze` analyses a 16-bit PCM WAV file holding
// it, and hands the readings to `writer` (options.files is not read). The
// sound goes through a WAV file of its own in a private temporary folder,
// opened as any file is opened, so the readings cannot differ from the
// command's. Messages go to `err`, naming the sound `name`.
AnalysisOpening AnalyseSamples(const SampleSound& sound, const std::string& name,
                               const AnalyzeOptions& options, ReadingsWriter& writer,
                               std::ostream& err);

}  // namespace cli
