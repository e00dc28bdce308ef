#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace wavfile {

// A file written so that a failed save never damages the file it was meant
// to replace, nor changes what that file is.
//
// The new contents go to a temporary file beside the target, which takes the
// target's owner, group, permission bits and extended attributes and is
// renamed over it only when complete. Where the rename would change what the
// file is (it has further hard links, or the temporary cannot be given its
// owner, group or attributes) or the folder refuses the temporary, the file is
// written in place instead, once its new size has been reserved, so that a
// full disk fails before the old contents are touched. Unless Commit()
// succeeds, a temporary file is removed.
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
    // Temporaries that earlier saves left in the folder are cleared away.
    [[nodiscard]] bool Open(const std::string& target);

    int Fd() const { return fd_; }

    // Makes sure that a file of `size` bytes fits before anything is written;
    // the final length of the file.
    [[nodiscard]] bool Reserve(std::uint64_t size);

    // Flushes the data to the disk and puts the file in place.
    [[nodiscard]] bool Commit();

  private:
    [[nodiscard]] bool OpenTemporary(const std::string& folder);
    void Discard();

    int fd_ = -1;
    bool inPlace_ = false;
    off_t oldSize_ = 0;
    std::uint64_t size_ = 0;
    std::string target_;
    std::string temporary_;
};

}  // namespace wavfile
