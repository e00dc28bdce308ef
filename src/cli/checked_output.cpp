/*
 * Collects output in a fixed buffer and hands it to the descriptor when the buffer fills or the
 * stream is flushed. Drain() is the only place that writes, and the error it stores makes every
 * later drain fail without writing. The destructor does not drain, so the owner must flush to get
 * the last bytes out and learn of their failure.
 */
#include "cli/checked_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace cli {

CheckedOutput::CheckedOutput(int fd) : fd_(fd) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

std::string CheckedOutput::Failure() const {
    return error_ == 0 ? std::string() : std::string(std::strerror(error_));
}

bool CheckedOutput::Drain() {
    const char* from = pbase();
    const char* const end = pptr();
    while (error_ == 0 && from < end) {
        // The system may take only part of the bytes, so the loop goes on from where it stopped;
        // an interrupted call is simply repeated.
        const ssize_t written = ::write(fd_, from, static_cast<std::size_t>(end - from));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // A write of nothing at all would loop for ever; call it a full disk.
            error_ = written < 0 ? errno : ENOSPC;
            break;
        }
        from += written;
    }
    // The buffer is emptied even after a failure, which drops the unsent bytes.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return error_ == 0;
}

CheckedOutput::int_type CheckedOutput::overflow(int_type c) {
    if (!Drain()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize CheckedOutput::xsputn(const char* text, std::streamsize count) {
    std::streamsize done = 0;
    while (done < count) {
        // Draining only when full lets text longer than the buffer pass through it in pieces; a
        // short count tells the stream of a failure.
        if (pptr() == epptr() && !Drain()) {
            break;
        }
        const std::streamsize room = epptr() - pptr();
        const std::streamsize part = std::min(room, count - done);
        std::memcpy(pptr(), text + done, static_cast<std::size_t>(part));
        pbump(static_cast<int>(part));
        done += part;
    }
    return done;
}

int CheckedOutput::sync() {
    return Drain() ? 0 : -1;
}

void HoldClosedStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // open() returns the lowest free descriptor, so going upwards from 0 it normally lands on
        // fd itself and needs no move.
        const int null = ::open("/dev/null", O_RDONLY | O_NOCTTY);
        if (null >= 0 && null != fd) {
            ::dup2(null, fd);
            ::close(null);
        }
    }
}

}  // namespace cli
