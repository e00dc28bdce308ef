#pragma once

#include <memory>
#include <ostream>

#include "cli/analysis_setup.h"
#include "cli/analyze_options.h"
#include "cli/readings_writer.h"

namespace cli {

// Analyses every file in turn, each in a workspace fresh from start-up, and
// writes its readings to `out`; messages go to `err`. Returns the exit status:
// 0, or 1 when a file could not be read or analysed (the other files are still
// done) or when `out` failed (the batch then ends with the file in hand).
// Analyses one file in a workspace fresh from start-up and hands its readings
// to `writer` (options.files is not read); messages go to `err`. The writer
// sees nothing of a file that was not opened.
AnalysisOpening AnalyseFile(const std::string& file, const AnalyzeOptions& options,
                            ReadingsWriter& writer, std::ostream& err);

// The writer of the format the options ask for; `headed` CSV names each file.
std::unique_ptr<ReadingsWriter> MakeReadingsWriter(const AnalyzeOptions& options, std::ostream& out,
                                                   bool headed);

int RunAnalyze(const AnalyzeOptions& options, std::ostream& out, std::ostream& err);

}  // namespace cli
