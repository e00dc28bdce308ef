#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/sample_bytes.h"

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with everything
// in it when it goes, even after a test took its write permission away.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& prefix = "quenmora-test");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

    // Writes the file `name` in the folder and returns its path.
    std::string Write(const std::string& name, const Bytes& bytes) const;

    // The names of what the folder holds, in no particular order.
    std::vector<std::string> Names() const;

  private:
    std::filesystem::path path_;
};

}  // namespace testsupport
