#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

#include "wavfile/regular_file.h"

namespace wavfile {

// A read position in an already opened file, with the read and seek calls
// the Ogg libraries take from their callers.
struct OggReader {
    const RegularFile& file;
    std::int64_t position = 0;

    static std::size_t Read(void* into, std::size_t size, std::size_t count, void* user);
    static int Seek(void* user, std::int64_t offset, int whence);
    static long Tell(void* user);
};

}  // namespace wavfile
