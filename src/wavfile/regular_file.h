#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace wavfile {

// A regular file opened for reading. Anything else (a FIFO, a device, a
// folder) leaves it closed, and opening never waits: a FIFO without a writer
// would otherwise block the open call itself.
class RegularFile {
  public:
    explicit RegularFile(const std::string& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    std::uint64_t Size() const { return size_; }

    // Reads up to count bytes at offset; returns how many arrived (fewer at the
    // end of the file, 0 on an error).
    std::size_t Read(std::uint64_t offset, std::uint8_t* into, std::size_t count) const;

  private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

}  // namespace wavfile
