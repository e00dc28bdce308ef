#pragma once

#include <optional>
#include <span>
#include <string>

#include "tuning/transposition.h"

namespace cli {

struct TuneOptions {
    // How much sound to read; until the end of the file, or until a signal
    // for the live input, when not given.
    std::optional<double> seconds;
    std::string file;  // the live input when empty
    double a4Hz = 440.0;
    tuning::Transposition transposition = tuning::Transposition::concert;
    std::string scale;  // a Scala file; equal temperament when empty
    int scaleRoot = 0;  // the pitch class of the scale's first note
    bool help = false;
};

// Throws UsageError for anything the command cannot take.
TuneOptions ParseTuneOptions(std::span<const std::string> arguments);

}  // namespace cli
