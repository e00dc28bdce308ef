#pragma once

#include <string>

namespace wavfile {

// A file written under a temporary name beside its target and moved over the
// target only when complete, so a failed save never damages the file it was
// meant to replace. Unless commit() succeeds, the temporary file is removed.
class ReplacingFile {
  public:
    ReplacingFile() = default;
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Fails, like opening the target for writing would, when the target is a
    // directory or an existing file that may not be written. A replaced file's
    // permission bits carry over; a new file gets 0666 less the umask.
    bool open(const std::string& target);

    int fd() const { return fd_; }

    // Flushes the data to the disk and renames the temporary over the target.
    bool commit();

  private:
    void discard();

    int fd_ = -1;
    std::string target_;
    std::string temporary_;
};

}  // namespace wavfile
