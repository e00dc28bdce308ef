#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "cli/headless_workspace.h"

namespace cli {

// Opens `file` in the workspace as a dropped file opens, and puts the analysis
// settings in place as after the first playback of a real sound, with frames
// of `frameSize` sample frames and a spectrum up to `maxFreq`. False, with the
// reason already told on `err`, when the file cannot be read or analysed.
bool OpenForAnalysis(HeadlessWorkspace& workspace, const std::string& file, std::int32_t frameSize,
                     double maxFreq, std::ostream& err);

enum class AnalysisOpening {
    Opened,
    Unreadable,    // the file could not be read as a sound
    Unanalysable,  // a sound the analysis refuses
};

// The same, telling why it failed.
AnalysisOpening OpenSoundForAnalysis(HeadlessWorkspace& workspace, const std::string& file,
                                     std::int32_t frameSize, double maxFreq, std::ostream& err);

// One thread per processor, when `requested` is 0.
int ThreadsToUse(std::int32_t requested);

}  // namespace cli
