#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace wavfile {

// The hidden name a save writes under before it is complete, made from a
// random number: ".quenmora-save-" and sixteen hexadecimal digits.
std::string TemporaryName(const std::string& folder, std::uint64_t random);

// Removes the temporaries of saves that never completed (a killed process
// leaves its temporary behind): regular files of that name pattern in the
// folder, unchanged for longer than `age`. A save still running keeps
// changing its file, so it is never taken for one.
void RemoveStaleTemporaries(const std::string& folder,
                            std::chrono::seconds age = std::chrono::hours(1));

}  // namespace wavfile
