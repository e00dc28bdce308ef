#pragma once

#include <functional>
#include <ostream>
#include <span>
#include <string>

#include "support/scratch_folder.h"
#include "support/workspace.h"

// The sounds a failure may meet in the workspace (a recording, a file, a tone
// with the sound it put aside) and a picture of everything a failure could
// disturb, so that a test can show that it disturbed nothing.
namespace faults {

// What the workspace holds before the failure.
struct Standing {
    const char* name;
    std::function<void(testsupport::Workspace&, const testsupport::ScratchFolder&)> make;
};

void PrintTo(const Standing& standing, std::ostream* out);

extern const Standing kStandings[4];

void PlayToTheEnd(testsupport::Workspace& workspace);

// Everything a failure could disturb, as text so that a difference shows
// where it lies.
std::string Snapshot(const testsupport::Workspace& workspace);

// The keys, the mixer and the play button all still sound.
void ExpectEverythingPlays(testsupport::Workspace& workspace);

// A case's name for the test list: what failed, `joint`, and the standing it
// met, with spaces as underscores.
std::string CaseName(const char* fault, const char* joint, const Standing& standing);

}  // namespace faults
