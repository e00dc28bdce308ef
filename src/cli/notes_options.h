#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "cli/detector_option.h"

namespace cli {

enum class NotesFormat { Midi, Csv };

struct NotesOptions {
    std::string file;
    std::string output;
    NotesFormat format = NotesFormat::Midi;
    Detector detector = Detector::Precise;
    std::int32_t frameSize = 2048;
    std::int32_t hopFrames = 256;
    double maxFreq = 2000.0;
    double a4Hz = 440.0;
    double tempoBpm = 120.0;
    double minConfidence = 0.5;
    bool pitchBend = false;
    bool help = false;
};

// Throws UsageError for anything the command cannot take; the file and
// -o OUT.mid or OUT.csv are required. Without --hop the hop is an eighth of
// the frame, so that onsets are placed to a few milliseconds.
NotesOptions ParseNotesOptions(std::span<const std::string> arguments);

}  // namespace cli
