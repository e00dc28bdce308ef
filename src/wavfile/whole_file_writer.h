#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "wavfile/wave_errors.h"

namespace wavfile {

struct WholeFileWrite {
    WriteError error = WriteError::None;  // NotOpened or NotWritten on failure
    int cause = 0;                        // the system's error number, when it gave one
};

// Writes `bytes` as the whole contents of the file at `path`, as a sound is
// saved (see ReplacingFile): a file that was there stays as it was on any
// failure, a full disk included, and things that are no regular file are
// never opened.
[[nodiscard]] WholeFileWrite WriteWholeFile(const std::string& path,
                                            std::span<const std::uint8_t> bytes);

}  // namespace wavfile
