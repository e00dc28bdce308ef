/*
 * Works out where a save lands. FollowLinks walks a chain of symbolic links one at a time, reading
 * each with LinkText and resolving relative targets against FolderOf the link.
 */
#include "wavfile/save_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace wavfile {
namespace {

// As many links as the kernel follows before it gives up with ELOOP.
constexpr int kMostLinks = 40;

std::optional<std::string> LinkText(const std::string& link, off_t sizeHint) {
    std::vector<char> text(static_cast<std::size_t>(sizeHint > 0 ? sizeHint : 255) + 1);
    const ssize_t length = ::readlink(link.c_str(), text.data(), text.size());
    // readlink cuts long text without an error, so the buffer has one byte to spare and a
    // completely filled one counts as failure.
    if (length < 0 || static_cast<std::size_t>(length) >= text.size()) {
        return std::nullopt;
    }
    return std::string(text.data(), static_cast<std::size_t>(length));
}

}  // namespace

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::optional<std::string> FollowLinks(const std::string& path) {
    std::string name = path;
    // Runs up to 41 times: after forty links are followed, the last pass can still find a name
    // that is no link.
    for (int hop = 0; hop <= kMostLinks; ++hop) {
        struct stat info {};
        if (::lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return name;
        }
        const auto text = LinkText(name, info.st_size);
        if (!text || text->empty()) {
            return std::nullopt;
        }
        // A relative target counts from the link's own folder: the link /music/a with the text
        // ../b becomes /music/../b.
        name = text->front() == '/' ? *text : FolderOf(name) + "/" + *text;
    }
    return std::nullopt;
}

bool IsSpecialFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

}  // namespace wavfile
