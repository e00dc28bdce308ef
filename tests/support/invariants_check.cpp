/*
 * Turns the rules a workspace breaks into a single non-fatal test failure, so the calling test
 * still runs on to its end.
 */
#include "support/invariants_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

void ExpectInvariantsHold(const workspace::TFormMain& form) {
    const std::vector<std::string> broken = form.BrokenInvariants();
    std::string rules;
    for (const std::string& rule : broken) {
        rules += "\n  " + rule;
    }
    EXPECT_TRUE(broken.empty()) << "workspace invariants broken:" << rules;
}

}  // namespace testsupport
