#pragma once

#include <gtest/gtest.h>

#include <array>

#include "support/invariants_check.h"
#include "support/scratch_folder.h"
#include "support/wave_bytes.h"
#include "support/workspace.h"

namespace testsupport {

// The play button and the record button: each makes the workspace busy and,
// pressed again, ends what it started.
inline constexpr std::array<void (*)(workspace::TFormMain&), 2> kPlayOrRecordButtons{
    [](workspace::TFormMain& form) { form.PlayButtonClick(); },
    [](workspace::TFormMain& form) { form.RecButtonClick(); },
};

// A test case on a fresh workspace of its own, which must keep its
// invariants to the end.
class WorkspaceTest : public ::testing::Test {
  protected:
    void TearDown() override { ExpectInvariantsHold(form); }

    // Opens a WAV file of these bytes as a file dropped on the window opens.
    void OpenWave(const Bytes& wave) {
        ASSERT_TRUE(form.OpenDroppedFile(folder.Write("sound.wav", wave))) << "not opened";
    }

    Workspace workspace;
    workspace::TFormMain& form = workspace.form;
    ScriptedDialogs& dialogs = workspace.dialogs;
    ScratchFolder folder{"quenmora-workspace"};
};

}  // namespace testsupport
