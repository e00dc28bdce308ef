#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "wavfile/four_cc.h"
#include "wavfile/regular_file.h"

namespace wavfile {

// One chunk as found in a file. Offsets are 64-bit so that a 32-bit size added
// to an offset can never wrap around.
struct RiffChunk {
    FourCC id = 0;
    std::uint32_t size = 0;
    std::uint64_t dataOffset = 0;
};

// Reads the chunk structure of a RIFF file. Every size in the file is taken as
// a claim: searches stop at the end of the file or of the enclosing form, and
// reads never go past what the file really holds.
class RiffReader {
  public:
    explicit RiffReader(const RegularFile& file) : file_(file) {}

    bool IsOpen() const { return file_.IsOpen(); }

    // The first top-level "RIFF" chunk whose form type is formType.
    std::optional<RiffChunk> FindForm(FourCC formType);

    // The first chunk with the identifier id whose header starts at or after
    // `from` and lies inside the contents of `form`.
    std::optional<RiffChunk> FindChunk(FourCC id, std::uint64_t from, const RiffChunk& form);

    // How many of the chunk's declared bytes the file really holds.
    std::uint64_t BytesPresent(const RiffChunk& chunk) const;

    // Reads up to count bytes at offset; returns how many arrived (fewer at the
    // end of the file, 0 on an error).
    std::size_t Read(std::uint64_t offset, std::uint8_t* into, std::size_t count) const {
        return file_.Read(offset, into, count);
    }

    // Where a form's sub-chunks begin: after its four-byte form type.
    static std::uint64_t ContentsStart(const RiffChunk& form) { return form.dataOffset + 4; }

    // Where the next chunk begins: after the data and the pad byte of an odd size.
    static std::uint64_t End(const RiffChunk& chunk) {
        return chunk.dataOffset + chunk.size + (chunk.size & 1U);
    }

  private:
    std::optional<RiffChunk> FindHeader(FourCC id, std::optional<FourCC> formType,
                                        std::uint64_t from, std::uint64_t limit);
    // The header bytes at offset, through a window of the file: a file of many
    // small chunks costs one read per window, not one per chunk.
    const std::uint8_t* Header(std::uint64_t offset, std::size_t count);

    const RegularFile& file_;
    std::vector<std::uint8_t> window_;
    std::uint64_t windowStart_ = 0;
};

}  // namespace wavfile
