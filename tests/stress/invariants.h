#pragma once

#include <string>
#include <vector>

struct StressWorkspace;

// The rules the workspace keeps between any two events, whatever came before:
// one line per rule broken, empty when all hold.
std::vector<std::string> BrokenInvariants(const StressWorkspace& workspace);
