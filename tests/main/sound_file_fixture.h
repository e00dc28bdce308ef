#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "workspace_fixture.h"

// A workspace with a scratch folder of its own, for sound files that sox writes
// and the window opens as a user would.
class SoundFileTest : public WorkspaceTest {
  protected:
    SoundFileTest() {
        const auto* unit = ::testing::UnitTest::GetInstance();
        dir = std::filesystem::temp_directory_path() /
              ("quenmora-files-" + std::to_string(unit->random_seed()) + "-" +
               unit->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~SoundFileTest() override { std::filesystem::remove_all(dir); }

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

    std::filesystem::path dir;
};
