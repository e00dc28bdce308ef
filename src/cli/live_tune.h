#pragma once

#include "cli/tune_command.h"

namespace cli {

// The tuner on the desktop's default input, through the sound backend.
int TuneLiveInput(std::optional<double> seconds, const ReadingSink& sink, std::ostream& err);

}  // namespace cli
