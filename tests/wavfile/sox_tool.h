#pragma once

#include <cstdlib>
#include <string>

namespace wavtest {

inline bool HaveSox() {
    return std::system("sox --version >/dev/null 2>&1") == 0;
}

// Runs `sox ARGUMENTS`; true when it succeeded.
inline bool Sox(const std::string& arguments) {
    return std::system(("sox " + arguments + " 2>/dev/null").c_str()) == 0;
}

}  // namespace wavtest
