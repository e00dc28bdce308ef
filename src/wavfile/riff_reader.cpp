#include "wavfile/riff_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "wavfile/little_endian.h"

namespace wavfile {
namespace {

constexpr std::uint64_t kHeaderSize = 8;
constexpr std::uint64_t kFormTypeSize = 4;

}  // namespace

RiffReader::RiffReader(const std::string& path) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return;
    }
    fd_ = fd;
    fileSize_ = static_cast<std::uint64_t>(info.st_size);
}

RiffReader::~RiffReader() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::optional<RiffChunk> RiffReader::findForm(FourCC formType) {
    return findHeader(kRiffId, formType, 0, fileSize_);
}

std::optional<RiffChunk> RiffReader::findChunk(FourCC id, std::uint64_t from,
                                               const RiffChunk& form) {
    return findHeader(id, std::nullopt, from, form.dataOffset + form.size);
}

std::optional<RiffChunk> RiffReader::findHeader(FourCC id, std::optional<FourCC> formType,
                                                std::uint64_t from, std::uint64_t limit) {
    const std::uint64_t headerSize = kHeaderSize + (formType ? kFormTypeSize : 0);
    // Every step moves at least one header forward, so the walk ends at the
    // limit whatever sizes the file declares.
    for (std::uint64_t at = from; at + headerSize <= limit;) {
        std::array<std::uint8_t, kHeaderSize + kFormTypeSize> header{};
        if (read(at, header.data(), headerSize) != headerSize) {
            return std::nullopt;
        }
        const RiffChunk chunk{LoadLe32(&header[0]), LoadLe32(&header[4]), at + kHeaderSize};
        if (chunk.id == id && (!formType || LoadLe32(&header[8]) == *formType)) {
            return chunk;
        }
        at = end(chunk);
    }
    return std::nullopt;
}

std::uint64_t RiffReader::bytesPresent(const RiffChunk& chunk) const {
    if (chunk.dataOffset >= fileSize_) {
        return 0;
    }
    return std::min<std::uint64_t>(chunk.size, fileSize_ - chunk.dataOffset);
}

std::size_t RiffReader::read(std::uint64_t offset, std::uint8_t* into, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got =
            ::pread(fd_, into + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return 0;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

}  // namespace wavfile
