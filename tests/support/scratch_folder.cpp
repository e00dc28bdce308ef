/*
 * Makes a uniquely named temporary folder for a test, writes and lists files in it, and deletes it
 * with its contents on destruction.
 */
#include "support/scratch_folder.h"

#include <stdlib.h>

#include <stdexcept>

#include "support/wave_bytes.h"

namespace testsupport {

ScratchFolder::ScratchFolder(const std::string& prefix) {
    // mkdtemp replaces the six X's in place, so it needs a mutable string, and path_ takes the
    // name only once that has succeeded.
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a folder like " + pattern);
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // Restoring the owner's permissions comes first, because entries cannot be deleted from a
    // folder without write permission.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::Write(const std::string& name, const Bytes& bytes) const {
    const std::string target = File(name);
    WriteFile(target, bytes);
    return target;
}

std::vector<std::string> ScratchFolder::Names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        found.push_back(entry.path().filename().string());
    }
    return found;
}

}  // namespace testsupport
