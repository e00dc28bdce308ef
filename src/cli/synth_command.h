#pragma once

#include <ostream>

#include "cli/headless_workspace.h"
#include "cli/synth_options.h"

namespace cli {

// Makes the tone in `workspace`, fresh from start-up, as the mixer button makes
// it: afterwards it is the workspace's current sound. False, with the reason
// told through the workspace's dialogs, when it could not be made.
[[nodiscard]] bool MixTone(HeadlessWorkspace& workspace, const SynthOptions& options);

// Makes the tone in a workspace fresh from start-up, as the mixer button makes
// it, writes it to the output file and prints the loudness it ended with
// (the clip guard may have lowered it) to `out`; messages go to `err`.
// Returns the exit status: 0, or 1 when the file or the line could not be
// written.
int RunSynth(const SynthOptions& options, std::ostream& out, std::ostream& err);

}  // namespace cli
