#pragma once

#include <gtest/gtest.h>

#include "support/invariants_check.h"
#include "support/workspace.h"

namespace testsupport {

// A test case on a fresh workspace of its own, which must keep its
// invariants to the end.
class WorkspaceTest : public ::testing::Test {
  protected:
    void TearDown() override { ExpectInvariantsHold(form); }

    Workspace workspace;
    workspace::TFormMain& form = workspace.form;
    ScriptedDialogs& dialogs = workspace.dialogs;
};

}  // namespace testsupport
