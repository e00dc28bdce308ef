#pragma once

#include <string>

namespace wavtest {

// Rewrites the granule position of the Ogg file's last page as `fraction`
// of what it was, with the page's checksum made right again: the file then
// claims to end early, though all its pages are whole.
void LowerLastGranule(const std::string& path, double fraction);

}  // namespace wavtest
