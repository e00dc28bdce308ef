/*
 * Loops over pwrite until the count is reached; explicit offsets leave the descriptor's own file
 * position unmoved.
 */
#include "wavfile/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace wavfile {

bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t count, off_t offset) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t written =
            ::pwrite(fd, bytes + done, count - done, offset + static_cast<off_t>(done));
        // An interrupted call wrote nothing, so the same range is tried again.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            errno = written == 0 ? ENOSPC : errno;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace wavfile
