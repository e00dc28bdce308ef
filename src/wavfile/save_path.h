#pragma once

#include <optional>
#include <string>

namespace wavfile {

// The folder a file name lies in: "." for a bare name, "/" for a file at the root.
std::string FolderOf(const std::string& path);

// The name a save writes when it is given `path`: symbolic links are followed
// to the first name that is no link, which need not exist yet (the target of
// a dangling link is created, and the link stays a link). Empty on a chain of
// links that never ends.
std::optional<std::string> FollowLinks(const std::string& path);

// Whether `path`, its links followed, names something that is there but is
// no regular file nor folder: a FIFO, a device or a socket, which a save
// never opens.
bool IsSpecialFile(const std::string& path);

}  // namespace wavfile
