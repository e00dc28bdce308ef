/*
 * Declares the help texts; without extern each constant would need a value right here.
 */
#pragma once

namespace cli {

extern const char* const kProgramHelp;
extern const char* const kAnalyzeHelp;
extern const char* const kSynthHelp;
extern const char* const kPlotHelp;
extern const char* const kNotesHelp;
extern const char* const kFrameHelp;
extern const char* const kTuneHelp;

}  // namespace cli
