#pragma once

#include <ostream>

#include "cli/analyze_options.h"

namespace cli {

// analyze --output-dir: the readings of each file into a file of its own in
// the folder, named after the input ("voice.wav" gives "voice.wav.csv", or
// .json, .jsonl), and "index.csv" listing every input of the run with its
// output, its status ("analysed", "done before", "failed"), its frame count and
// the message of a failure. An output appears only once it is complete, so a
// run that was stopped is taken up again by the same command: the files whose
// output is there are not read again. "settings.txt" holds the settings the
// readings were made with; a run with other settings refuses the folder.
//
// Throws UsageError when two inputs would write the same output. Returns the
// exit status: 0, or 1 when a file failed or the folder or index could not be
// written.
int RunAnalyzeIntoFolder(const AnalyzeOptions& options, std::ostream& err);

}  // namespace cli
