#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/tformmain.h"

namespace testsupport {

// Fails the running test, with one line per rule, when the workspace breaks
// any of the rules it keeps between events. Every fixture that drives a
// workspace calls it as the test ends. Inline, so that the support library
// the benchmarks and fuzz targets share needs no GoogleTest.
inline void ExpectInvariantsHold(const workspace::TFormMain& form) {
    const std::vector<std::string> broken = form.BrokenInvariants();
    std::string rules;
    for (const std::string& rule : broken) {
        rules += "\n  " + rule;
    }
    EXPECT_TRUE(broken.empty()) << "workspace invariants broken:" << rules;
}

}  // namespace testsupport
