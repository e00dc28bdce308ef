/*
 * Keeps a read position over a file that is read by absolute offset: Read advances it by the bytes
 * it got, and Seek may set it past the end of the file.
 */
#include "wavfile/file_cursor.h"

#include <cstdio>
#include <limits>

namespace wavfile {

std::size_t FileCursor::Read(void* into, std::size_t count) {
    const std::size_t got =
        file_.Read(static_cast<std::uint64_t>(position_), static_cast<std::uint8_t*>(into), count);
    position_ += static_cast<std::int64_t>(got);
    return got;
}

bool FileCursor::Seek(std::int64_t offset, int whence) {
    std::int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = position_;
    } else if (whence == SEEK_END) {
        base = static_cast<std::int64_t>(file_.Size());
    }
    // Both limits are tested before the sum is formed, so base + offset can neither overflow nor
    // be negative.
    if (offset < -base ||
        (offset > 0 && base > std::numeric_limits<std::int64_t>::max() - offset)) {
        return false;
    }
    position_ = base + offset;
    return true;
}

}  // namespace wavfile
