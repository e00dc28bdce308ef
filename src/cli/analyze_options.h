#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "cli/detector_option.h"
#include "main/defaults.h"
#include "pitch/note_naming.h"

namespace cli {

struct AnalyzeOptions {
    std::int32_t frameSize = 2048;  // sample frames per analysis frame
    std::int32_t hopFrames = 1024;  // sample frames between two analysed frames
    double maxFreq =
        workspace::kFirstMaxFreq;  // upper frequency of the spectrum, fixes the search range
    // Threads for the per-frame analysis; 1 runs the workspace's own refresh
    // frame after frame, 0 takes one thread per processor.
    std::int32_t threads = 0;
    Detector detector = Detector::Window;
    double a4Hz = pitch::kDefaultA4Hz;  // the notes of the precise detector
    bool json = false;
    bool jsonLines = false;
    // One output file per input in this folder, with an index, when not empty.
    std::string outputDir;
    bool help = false;
    std::vector<std::string> files;
};

// Throws UsageError for anything the command cannot take, and for --a4
// without --detector precise. Without --hop the hop is half the frame.
AnalyzeOptions ParseAnalyzeOptions(std::span<const std::string> arguments);

}  // namespace cli
