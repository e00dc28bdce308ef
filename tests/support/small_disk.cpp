/*
 * Mounts a tmpfs over a scratch folder and can fill it until a chosen number of bytes is left.
 * mounted_ is set only after mount succeeds, so an early return from Mount just removes the
 * folder. The destructor unmounts before folder_ is destroyed, since a mount point cannot be
 * removed.
 */
#include "support/small_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace testsupport {

SmallDisk::SmallDisk() : folder_(std::make_unique<ScratchFolder>("quenmora-small-disk")) {}

// Clearing the source's flag keeps its destructor from using the folder_ it no longer has.
SmallDisk::SmallDisk(SmallDisk&& other) noexcept
    : folder_(std::move(other.folder_)), mounted_(std::exchange(other.mounted_, false)) {}

SmallDisk::~SmallDisk() {
    if (mounted_) {
        ::umount2(folder_->Path().c_str(), MNT_DETACH);
    }
}

std::optional<SmallDisk> SmallDisk::Mount(const std::string& size, std::string& why) {
    if (::geteuid() != 0) {
        why = "mounting a small disk needs root";
        return std::nullopt;
    }
    SmallDisk disk;
    if (::mount("tmpfs", disk.Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                ("size=" + size).c_str()) != 0) {
        why = "this system does not let the test mount a tmpfs";
        return std::nullopt;
    }
    disk.mounted_ = true;
    return disk;
}

void SmallDisk::LeaveFree(std::size_t free) const {
    struct statvfs room {};
    if (::statvfs(Path().c_str(), &room) != 0) {
        throw std::runtime_error("cannot measure the small disk");
    }
    // f_bavail counts units of f_frsize bytes: 16 units of 4096 are 65536 bytes, so leaving 4096
    // free takes a filler of 61440.
    const std::size_t available = room.f_bavail * room.f_frsize;
    if (available < free) {
        throw std::runtime_error("the small disk has less room than it should leave");
    }
    const std::vector<char> filler(available - free, 'x');
    const int fd = ::open(File(".filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // A short write counts as failure, because more than `free` bytes would then remain.
    const bool written =
        fd >= 0 && ::write(fd, filler.data(), filler.size()) == static_cast<ssize_t>(filler.size());
    if (fd >= 0) {
        ::close(fd);
    }
    if (!written) {
        throw std::runtime_error("cannot fill the small disk");
    }
}

}  // namespace testsupport
