#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/scratch_folder.h"
#include "support/workspace_test.h"

// A workspace with a scratch folder of its own, for sound files that sox writes
// and the window opens as a user would.
class SoundFileTest : public testsupport::WorkspaceTest {
  protected:
    // A file written by sox: a `shape` (sine, sawtooth, ...) of `hz` for
    // `seconds` in the given layout.
    std::filesystem::path Sox(const std::string& name, const std::string& layout, double hz,
                              double seconds, const std::string& shape = "sine") {
        const std::filesystem::path path = dir / name;
        const std::string command = "sox -n " + layout + " '" + path.string() + "' synth " +
                                    std::to_string(seconds) + " " + shape + " " +
                                    std::to_string(hz) + " vol 0.5 2>/dev/null";
        if (std::system(command.c_str()) != 0) {
            ADD_FAILURE() << "sox could not write " << path;
        }
        return path;
    }

    void Open(const std::filesystem::path& path) {
        dialogs.openAnswers.push_back(path.string());
        form.OpenClick();
    }

    testsupport::ScratchFolder scratch{"quenmora-files"};
    const std::filesystem::path dir = scratch.Path();
};
