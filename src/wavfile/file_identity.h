#pragma once

#include <sys/stat.h>

namespace wavfile {

// Gives the file open as `to` what makes the file open as `from` (described
// by `fromInfo`) the file it is: its owner and group, its permission bits and
// its extended attributes (access control lists and security labels among
// them), no more and no fewer, and the inode flags its owner may set. False when any of
// it cannot be given, for
// instance a group the caller is no member of.
[[nodiscard]] bool CopyIdentity(int from, const struct stat& fromInfo, int to);

}  // namespace wavfile
