#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "main/sound_snapshot.h"

namespace workspace {

// Why `sound` cannot be walked frame by frame with
// frames of `frameSize` sample frames, or nothing when it can. The reader takes
// over formats that the analysis has no answer for (no rate, no sample frame
// size, bit depths it does not convert, no byte rate, which switches the
// detection off) and sounds shorter than one frame.
std::optional<std::string> AnalysisRefusal(const SoundSnapshot& sound, std::int32_t frameSize);

}  // namespace workspace
