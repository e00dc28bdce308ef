#pragma once

#include <memory>
#include <optional>
#include <string>

#include "support/scratch_folder.h"

namespace testsupport {

// A tmpfs of the given size (as mount's size= option takes it, "64k")
// mounted on a scratch folder, unmounted when it goes. Only root can mount
// one, and not every system lets even root.
class SmallDisk {
  public:
    // Mounts the disk; nullopt, with the reason in `why`, when it cannot be had.
    static std::optional<SmallDisk> Mount(const std::string& size, std::string& why);

    SmallDisk(SmallDisk&& other) noexcept;
    SmallDisk& operator=(SmallDisk&&) = delete;
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk();

    const std::filesystem::path& Path() const { return folder_->Path(); }
    std::string File(const std::string& name) const { return folder_->File(name); }
    std::vector<std::string> Names() const { return folder_->Names(); }
    std::string Write(const std::string& name, const Bytes& bytes) const {
        return folder_->Write(name, bytes);
    }

    // Fills the disk up to `free` bytes of free room, with a file of its own.
    void LeaveFree(std::size_t free) const;

  private:
    SmallDisk();

    std::unique_ptr<ScratchFolder> folder_;
    bool mounted_ = false;
};

}  // namespace testsupport
