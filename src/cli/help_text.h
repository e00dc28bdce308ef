#pragma once

namespace cli {

extern const char* const kProgramHelp;
extern const char* const kAnalyzeHelp;
extern const char* const kSynthHelp;

}  // namespace cli
