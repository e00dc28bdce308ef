#pragma once

#include <cstddef>
#include <cstdint>

#include "wavfile/regular_file.h"

namespace wavfile {

// A read position in an already opened file, for the decoding libraries that
// read through calls of their caller's: what was checked to be a regular
// file is then what gets decoded.
class FileCursor {
  public:
    explicit FileCursor(const RegularFile& file) : file_(file) {}

    std::uint64_t Size() const { return file_.Size(); }
    std::int64_t Position() const { return position_; }

    // Reads up to count bytes from the position on, and moves past them.
    std::size_t Read(void* into, std::size_t count);

    // Moves as lseek does (SEEK_SET, SEEK_CUR, SEEK_END); false, with the
    // position unchanged, for a place before the start of the file or beyond
    // what a 64-bit offset holds.
    bool Seek(std::int64_t offset, int whence);

  private:
    const RegularFile& file_;
    std::int64_t position_ = 0;
};

}  // namespace wavfile
