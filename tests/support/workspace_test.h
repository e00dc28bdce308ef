#pragma once

#include <gtest/gtest.h>

#include "support/workspace.h"

namespace testsupport {

// A test case on a fresh workspace of its own.
class WorkspaceTest : public ::testing::Test {
  protected:
    Workspace workspace;
    workspace::TFormMain& form = workspace.form;
    ScriptedDialogs& dialogs = workspace.dialogs;
};

}  // namespace testsupport
