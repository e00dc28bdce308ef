#pragma once

#include <functional>
#include <optional>
#include <ostream>

#include "cli/tune_options.h"
#include "tuner/tuner_reading.h"

namespace cli {

using ReadingSink = std::function<void(const tuner::TunerReading&)>;

// Reads the desktop's default input for `seconds`, or until SIGINT or
// SIGTERM, handing each reading to the sink; returns the exit status, with
// what went wrong told on `err`.
using LiveTuning =
    std::function<int(std::optional<double> seconds, const ReadingSink& sink, std::ostream& err)>;

// Prints one JSON object a line for every reading of the tuner, from the
// file or from the live input; messages go to `err`. Without `live` (a build
// without the sound backend) only files can be read.
int RunTune(const TuneOptions& options, const LiveTuning& live, std::ostream& out,
            std::ostream& err);

}  // namespace cli
