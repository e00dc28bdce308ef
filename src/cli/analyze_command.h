#pragma once

#include <ostream>

#include "cli/analyze_options.h"

namespace cli {

// Analyses every file in turn, each in a workspace fresh from start-up, and
// writes its readings to `out`; messages go to `err`. Returns the exit status:
// 0, or 1 when a file could not be read or analysed (the other files are still
// done) or when `out` failed (the batch then ends with the file in hand).
int RunAnalyze(const AnalyzeOptions& options, std::ostream& out, std::ostream& err);

}  // namespace cli
