/*
 * Replaces a file's contents in a fixed order: open, reserve the full size, write from offset 0,
 * then commit.
 */
#include "wavfile/whole_file_writer.h"

#include <cerrno>

#include "wavfile/replacing_file.h"
#include "wavfile/write_all.h"

namespace wavfile {

WholeFileWrite WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    ReplacingFile file;
    if (!file.Open(path)) {
        return {WriteError::NotOpened, file.Failure()};
    }
    if (!file.Reserve(bytes.size())) {
        return {WriteError::NotWritten, file.Failure()};
    }
    if (!WriteAll(file.Fd(), bytes.data(), bytes.size(), 0)) {
        // WriteAll reports through errno, not Failure(); it is copied here before the destructor
        // of `file` can change it.
        return {WriteError::NotWritten, errno};
    }
    if (!file.Commit()) {
        return {WriteError::NotWritten, file.Failure()};
    }
    return {};
}

}  // namespace wavfile
