/*
 * Names the temporary files of saves and clears away old ones. Both sides share the prefix and
 * digit count, so what TemporaryName writes is what IsTemporaryName accepts when
 * RemoveStaleTemporaries scans a folder.
 */
#include "wavfile/save_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <string_view>

namespace wavfile {
namespace {

constexpr std::string_view kPrefix = ".quenmora-save-";
constexpr std::size_t kDigits = 16;

bool IsTemporaryName(std::string_view name) {
    return name.size() == kPrefix.size() + kDigits && name.starts_with(kPrefix) &&
           std::all_of(name.begin() + kPrefix.size(), name.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

struct FolderCloser {
    void operator()(DIR* entries) const { ::closedir(entries); }
};

}  // namespace

std::string TemporaryName(const std::string& folder, std::uint64_t random) {
    char digits[kDigits + 1];
    // Zero padding keeps the name at the fixed length that IsTemporaryName demands: 255 gives
    // 00000000000000ff.
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(random));
    return folder + "/" + std::string(kPrefix) + digits;
}

void RemoveStaleTemporaries(const std::string& folder, std::chrono::seconds age) {
    const std::unique_ptr<DIR, FolderCloser> entries(::opendir(folder.c_str()));
    if (!entries) {
        return;
    }
    const auto now = std::chrono::system_clock::now();
    // The descriptor belongs to entries and is closed with it; names resolve against this open
    // folder even if its path changes meanwhile.
    const int folderFd = ::dirfd(entries.get());
    while (const dirent* entry = ::readdir(entries.get())) {
        if (!IsTemporaryName(entry->d_name)) {
            continue;
        }
        struct stat info {};
        // A symbolic link of such a name is judged as itself, so it is no regular file and stays.
        if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode)) {
            continue;
        }
        const auto changed = std::chrono::system_clock::from_time_t(info.st_mtim.tv_sec);
        // A time stamp in the future gives a negative difference, so that file is kept.
        if (now - changed > age) {
            ::unlinkat(folderFd, entry->d_name, 0);
        }
    }
}

}  // namespace wavfile
