#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

namespace wavfile {

// Writes all `count` bytes at `offset` of the file open as fd, however many
// calls that takes; false, with errno set, on the first write that fails (a
// write of nothing counts as a full disk).
[[nodiscard]] bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t count, off_t offset);

}  // namespace wavfile
