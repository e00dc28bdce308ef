#include "wavfile/file_identity.h"

#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace wavfile {
namespace {

// The names of a file's extended attributes; none where the file system keeps
// none; nullopt when they cannot be listed.
std::optional<std::vector<std::string>> AttributeNames(int fd) {
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0) {
        return errno == ENOTSUP ? std::optional(std::vector<std::string>{}) : std::nullopt;
    }
    std::vector<char> list(static_cast<std::size_t>(size));
    const ssize_t got = ::flistxattr(fd, list.data(), list.size());
    if (got < 0) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (auto at = list.begin(); at < list.begin() + got;) {
        const auto end = std::find(at, list.begin() + got, '\0');
        names.emplace_back(at, end);
        at = end + 1;
    }
    return names;
}

bool CopyAttribute(int from, int to, const std::string& name) {
    const ssize_t size = ::fgetxattr(from, name.c_str(), nullptr, 0);
    if (size < 0) {
        return false;
    }
    std::vector<char> value(static_cast<std::size_t>(size));
    const ssize_t got = ::fgetxattr(from, name.c_str(), value.data(), value.size());
    return got >= 0 &&
           ::fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(got), 0) == 0;
}

// The new file may have been given attributes of its own on creation (a
// folder's default access list): those the old file lacks go.
bool CopyAttributes(int from, int to) {
    const auto wanted = AttributeNames(from);
    const auto present = AttributeNames(to);
    if (!wanted || !present) {
        return false;
    }
    for (const std::string& name : *present) {
        if (std::find(wanted->begin(), wanted->end(), name) == wanted->end() &&
            ::fremovexattr(to, name.c_str()) != 0) {
            return false;
        }
    }
    return std::all_of(wanted->begin(), wanted->end(),
                       [&](const std::string& name) { return CopyAttribute(from, to, name); });
}

// The inode flags chattr shows (no access time, no dump, compression, ...):
// those a file's owner may set are carried over, the rest stay the new file's.
// A file system that keeps no flags has none to carry.
bool CopyInodeFlags(int from, int to) {
    int wanted = 0;
    if (::ioctl(from, FS_IOC_GETFLAGS, &wanted) != 0) {
        return errno == ENOTTY || errno == ENOTSUP || errno == EINVAL;
    }
    wanted &= FS_FL_USER_MODIFIABLE;
    int present = 0;
    if (::ioctl(to, FS_IOC_GETFLAGS, &present) != 0) {
        return wanted == 0;
    }
    const int flags = (present & ~FS_FL_USER_MODIFIABLE) | wanted;
    return flags == present || ::ioctl(to, FS_IOC_SETFLAGS, &flags) == 0;
}

}  // namespace

bool CopyIdentity(int from, const struct stat& fromInfo, int to) {
    // The owner first: a change of owner clears the set-user and set-group
    // bits, and file capabilities, which the later steps put back.
    return ::fchown(to, fromInfo.st_uid, fromInfo.st_gid) == 0 &&
           ::fchmod(to, fromInfo.st_mode & 07777) == 0 && CopyAttributes(from, to) &&
           CopyInodeFlags(from, to);
}

}  // namespace wavfile
