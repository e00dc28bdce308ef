/*
 * Appends chunks at a running position and patches a size field afterwards where the declared size
 * proves different. A chunk is created, filled through Write and closed with Ascend, inner chunks
 * before the form around them, because Ascend measures everything written since the chunk's data
 * began.
 */
#include "wavfile/riff_writer.h"

#include <array>
#include <limits>

#include "wavfile/little_endian.h"
#include "wavfile/write_all.h"

namespace wavfile {

std::optional<WrittenChunk> RiffWriter::CreateForm(FourCC formType) {
    std::array<std::uint8_t, 12> header{};
    StoreLe32(&header[0], kRiffId);
    StoreLe32(&header[8], formType);
    // Taken before Write advances the position. The data begins at the form type, so its four
    // bytes count towards the form's size.
    const WrittenChunk form{position_ + 4, position_ + 8, 0};
    if (!Write(header.data(), header.size())) {
        return std::nullopt;
    }
    return form;
}

std::optional<WrittenChunk> RiffWriter::CreateChunk(FourCC id, std::uint32_t declaredSize) {
    std::array<std::uint8_t, 8> header{};
    StoreLe32(&header[0], id);
    StoreLe32(&header[4], declaredSize);
    const WrittenChunk chunk{position_ + 4, position_ + 8, declaredSize};
    if (!Write(header.data(), header.size())) {
        return std::nullopt;
    }
    return chunk;
}

bool RiffWriter::Write(const std::uint8_t* bytes, std::size_t count) {
    if (!WriteAt(position_, bytes, count)) {
        return false;
    }
    position_ += count;
    return true;
}

bool RiffWriter::Ascend(const WrittenChunk& chunk) {
    const std::uint64_t size = position_ - chunk.dataOffset;
    if (size > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    if (size != chunk.declaredSize) {
        std::array<std::uint8_t, 4> field{};
        StoreLe32(field.data(), static_cast<std::uint32_t>(size));
        if (!WriteAt(chunk.sizeOffset, field.data(), field.size())) {
            return false;
        }
    }
    // The pad is left out of this chunk's size but counts in the enclosing form's: a form holding
    // one 5-byte chunk has size 4 + 8 + 5 + 1 = 18.
    if (size % 2 != 0) {
        const std::uint8_t pad = 0;
        return Write(&pad, 1);
    }
    return true;
}

bool RiffWriter::WriteAt(std::uint64_t offset, const std::uint8_t* bytes, std::size_t count) {
    return WriteAll(fd_, bytes, count, static_cast<off_t>(offset));
}

}  // namespace wavfile
