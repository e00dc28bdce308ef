#pragma once

#include "main/tformmain.h"

namespace testsupport {

// Fails the running test, with one line per rule, when the workspace breaks
// any of the rules it keeps between events. Every fixture that drives a
// workspace calls it as the test ends.
void ExpectInvariantsHold(const workspace::TFormMain& form);

}  // namespace testsupport
