#include "wavfile/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "wavfile/file_identity.h"
#include "wavfile/save_path.h"
#include "wavfile/save_temporaries.h"
#include "wavfile/write_all.h"

namespace wavfile {
namespace {

constexpr int kNameAttempts = 100;
constexpr std::size_t kCopyChunk = 1 << 20;

// A descriptor closed when it goes out of scope, unless released.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }

  private:
    int fd_;
};

void Close(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

// Gives the file open as fd the name `name`; false, with errno set, when the
// name is taken or the file cannot be linked.
bool Link(int fd, const std::string& name) {
    const std::string opened = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, opened.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return true;
    }
    // Without /proc the descriptor itself can be linked, by a process allowed to.
    return errno == ENOENT && ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
}

// Copies the first `size` bytes of one file into another; false, with errno
// set, on the first read or write that fails.
bool CopyBytes(int from, int to, std::uint64_t size) {
    std::vector<std::uint8_t> buffer(kCopyChunk);
    std::uint64_t done = 0;
    while (done < size) {
        const ssize_t got =
            ::pread(from, buffer.data(), std::min<std::uint64_t>(kCopyChunk, size - done),
                    static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            errno = got == 0 ? EIO : errno;
            return false;
        }
        if (!WriteAll(to, buffer.data(), static_cast<std::size_t>(got), static_cast<off_t>(done))) {
            return false;
        }
        done += static_cast<std::uint64_t>(got);
    }
    return true;
}

}  // namespace

ReplacingFile::~ReplacingFile() {
    Discard();
}

bool ReplacingFile::Open(const std::string& target) {
    Discard();
    failure_ = 0;
    const auto followed = target.empty() ? std::nullopt : FollowLinks(target);
    if (!followed) {
        failure_ = target.empty() ? ENOENT : ELOOP;
        return false;
    }
    target_ = *followed;
    folder_ = FolderOf(target_);
    RemoveStaleTemporaries(folder_);

    struct stat existing {};
    if (::stat(target_.c_str(), &existing) != 0) {
        return errno == ENOENT ? OpenTemporary(folder_) : Fail();
    }
    // Checked before any open: opening a FIFO or a device can block or act.
    if (!S_ISREG(existing.st_mode)) {
        failure_ = S_ISDIR(existing.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    oldFd_ = ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (oldFd_ < 0 || ::fstat(oldFd_, &existing) != 0) {
        Fail();
        Discard();
        return false;
    }
    if (!S_ISREG(existing.st_mode)) {
        failure_ = EINVAL;
        Discard();
        return false;
    }
    oldSize_ = existing.st_size;
    if (existing.st_nlink == 1 && OpenTemporary(folder_)) {
        if (CopyIdentity(oldFd_, existing, fd_)) {
            return true;
        }
    }
    return GoInPlace();
}

bool ReplacingFile::OpenTemporary(const std::string& folder) {
    fd_ = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
        return true;
    }
    // Older kernels and some file systems make no nameless files.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        return Fail();
    }
    return OpenNamedTemporary(folder);
}

bool ReplacingFile::OpenNamedTemporary(const std::string& folder) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt) {
        temporary_ = TemporaryName(folder, random());
        fd_ = ::open(temporary_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd_ < 0) {
        Fail();
        temporary_.clear();
        return false;
    }
    return true;
}

bool ReplacingFile::GoInPlace() {
    Close(fd_);
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
    fd_ = std::exchange(oldFd_, -1);
    inPlace_ = fd_ >= 0;
    return inPlace_;
}

bool ReplacingFile::Reserve(std::uint64_t size) {
    size_ = size;
    if (fd_ < 0) {
        return false;
    }
    if (inPlace_) {
        return ReserveInPlace();
    }
    // A temporary that fills the disk is simply removed, so its reservation
    // only finds out early whether a second copy fits; where it does not, the
    // old file's own room may still hold the new contents.
    const int error = ::posix_fallocate(fd_, 0, static_cast<off_t>(size));
    if (error == ENOSPC && oldFd_ >= 0 && GoInPlace()) {
        return ReserveInPlace();
    }
    return true;
}

bool ReplacingFile::ReserveInPlace() {
    const int error = ::posix_fallocate(fd_, 0, static_cast<off_t>(size_));
    if (error == 0) {
        return true;
    }
    failure_ = error;
    // A reservation that failed part way may have lengthened the file.
    struct stat now {};
    if (::fstat(fd_, &now) == 0 && now.st_size != oldSize_) {
        static_cast<void>(::ftruncate(fd_, oldSize_));
    }
    return false;
}

bool ReplacingFile::Commit() {
    if (fd_ < 0) {
        return false;
    }
    // A reservation may have made the file longer than what was written, and
    // in place a longer old file is cut to the new length.
    if (::ftruncate(fd_, static_cast<off_t>(size_)) != 0) {
        Fail();
        Discard();
        return false;
    }
    if (inPlace_) {
        return FlushAndClose();
    }
    if (::fsync(fd_) != 0 || !PutTemporaryInPlace()) {
        if (failure_ == 0) {
            Fail();
        }
        Discard();
        return false;
    }
    Discard();
    // Make the rename itself durable; the save has already succeeded, so a
    // folder that cannot be synced changes nothing for the caller.
    const Descriptor folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0) {
        ::fsync(folder.Get());
    }
    return true;
}

bool ReplacingFile::PutTemporaryInPlace() {
    if ((temporary_.empty() && !NameTemporary()) ||
        ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        // A target that is a mount point of its own, or on another file
        // system than its folder, can still be written in place.
        if ((errno == EBUSY || errno == EXDEV) && oldFd_ >= 0) {
            return CopyTemporaryInPlace();
        }
        return Fail();
    }
    temporary_.clear();
    return true;
}

bool ReplacingFile::NameTemporary() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = TemporaryName(folder_, random());
        if (Link(fd_, name)) {
            temporary_ = name;
            return true;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return false;
}

bool ReplacingFile::CopyTemporaryInPlace() {
    const Descriptor copy(std::exchange(fd_, std::exchange(oldFd_, -1)));
    inPlace_ = true;
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
    if (!ReserveInPlace()) {
        return false;
    }
    if (!CopyBytes(copy.Get(), fd_, size_) || ::ftruncate(fd_, static_cast<off_t>(size_)) != 0) {
        return Fail();
    }
    return FlushAndClose();
}

bool ReplacingFile::FlushAndClose() {
    const bool flushed = ::fsync(fd_) == 0 || Fail();
    const bool closed = ::close(fd_) == 0 || Fail();
    fd_ = -1;
    return flushed && closed;
}

bool ReplacingFile::Fail() {
    failure_ = errno;
    return false;
}

void ReplacingFile::Discard() {
    Close(fd_);
    Close(oldFd_);
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
    inPlace_ = false;
}

}  // namespace wavfile
