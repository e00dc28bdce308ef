#include "wavfile/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <random>
#include <utility>

#include "wavfile/file_identity.h"
#include "wavfile/save_path.h"
#include "wavfile/save_temporaries.h"

namespace wavfile {
namespace {

constexpr int kNameAttempts = 100;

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
    int Release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

}  // namespace

ReplacingFile::~ReplacingFile() {
    Discard();
}

bool ReplacingFile::Open(const std::string& target) {
    Discard();
    const auto followed = target.empty() ? std::nullopt : FollowLinks(target);
    if (!followed) {
        return false;
    }
    target_ = *followed;
    const std::string folder = FolderOf(target_);
    RemoveStaleTemporaries(folder);

    struct stat existing {};
    if (::stat(target_.c_str(), &existing) != 0) {
        return errno == ENOENT && OpenTemporary(folder);
    }
    // Checked before any open: opening a FIFO or a device can block or act.
    if (!S_ISREG(existing.st_mode)) {
        return false;
    }
    Descriptor old(::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (old.Get() < 0 || ::fstat(old.Get(), &existing) != 0 || !S_ISREG(existing.st_mode)) {
        return false;
    }
    if (existing.st_nlink == 1 && OpenTemporary(folder)) {
        if (CopyIdentity(old.Get(), existing, fd_)) {
            return true;
        }
        Discard();
    }
    fd_ = old.Release();
    inPlace_ = true;
    oldSize_ = existing.st_size;
    return true;
}

bool ReplacingFile::OpenTemporary(const std::string& folder) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt) {
        temporary_ = TemporaryName(folder, random());
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd_ < 0) {
        temporary_.clear();
        return false;
    }
    return true;
}

bool ReplacingFile::Reserve(std::uint64_t size) {
    size_ = size;
    // A temporary that fills the disk is simply removed; only a file written
    // in place must be known to fit before its first byte changes.
    if (!inPlace_) {
        return fd_ >= 0;
    }
    if (::posix_fallocate(fd_, 0, static_cast<off_t>(size)) == 0) {
        return true;
    }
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
    // In place, a longer old file is cut to the new length.
    const bool sized = !inPlace_ || ::ftruncate(fd_, static_cast<off_t>(size_)) == 0;
    const bool flushed = sized && ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (inPlace_) {
        return flushed && closed;
    }
    if (!flushed || !closed || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        Discard();
        return false;
    }
    temporary_.clear();
    // Make the rename itself durable; the save has already succeeded, so a
    // folder that cannot be synced changes nothing for the caller.
    const Descriptor folder(::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0) {
        ::fsync(folder.Get());
    }
    return true;
}

void ReplacingFile::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
    inPlace_ = false;
}

}  // namespace wavfile
