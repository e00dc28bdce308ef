#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace wavfile {

// A file written so that a failed save never damages the file it was meant
// to replace, nor changes what that file is.
//
// The new contents go to a temporary file beside the target, which takes the
// target's owner, group, permission bits, extended attributes and inode flags
// and is put in place by a rename only when complete. Where the file system
// can make a file without a name, the temporary has none until it is complete,
// so a save that is killed leaves nothing behind.
//
// The file is written in place instead, once its new size has been reserved
// so that a full disk fails before the old contents are touched, where the
// rename would change what the file is (it has further hard links, or the
// temporary cannot be given its identity), where the folder refuses the
// temporary, where the disk has no room for a second copy, and where the
// rename itself is refused because the target is a mount point of its own
// (a file bind-mounted onto another) or lies on another file system.
class ReplacingFile {
  public:
    ReplacingFile() = default;
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Fails, like opening the target for writing would, when the target is a
    // folder or an existing file that may not be written, and when it is no
    // regular file at all (a FIFO, a device, a socket: none of them is
    // opened). A symbolic link stays a link: the file it leads to is written,
    // and created when the link dangles. A new file gets 0666 less the umask.
    // Named temporaries that earlier saves left in the folder are cleared away.
    [[nodiscard]] bool Open(const std::string& target);

    int Fd() const { return fd_; }

    // Makes sure that a file of `size` bytes fits before anything is written;
    // the final length of the file.
    [[nodiscard]] bool Reserve(std::uint64_t size);

    // Flushes the data to the disk and puts the file in place.
    [[nodiscard]] bool Commit();

    // The system's error number for the step that failed last; 0 when none did.
    int Failure() const { return failure_; }

  private:
    [[nodiscard]] bool OpenTemporary(const std::string& folder);
    [[nodiscard]] bool OpenNamedTemporary(const std::string& folder);
    [[nodiscard]] bool GoInPlace();
    [[nodiscard]] bool ReserveInPlace();
    [[nodiscard]] bool PutTemporaryInPlace();
    [[nodiscard]] bool NameTemporary();
    [[nodiscard]] bool CopyTemporaryInPlace();
    [[nodiscard]] bool FlushAndClose();
    bool Fail();
    void Discard();

    int fd_ = -1;
    // The existing target, open for writing, while a temporary is written:
    // what a save falls back to when the temporary cannot be put in place.
    int oldFd_ = -1;
    bool inPlace_ = false;
    off_t oldSize_ = 0;
    std::uint64_t size_ = 0;
    int failure_ = 0;
    std::string target_;
    std::string folder_;
    // Empty while the temporary has no name.
    std::string temporary_;
};

}  // namespace wavfile
