/*
 * Walks from chunk header to chunk header, skipping the data between them, until an identifier
 * matches or the limit is reached. Both public searches go through FindHeader, which gets its
 * bytes from Header, whose window is kept from one search to the next.
 */
#include "wavfile/riff_reader.h"

#include <algorithm>

#include "wavfile/little_endian.h"

namespace wavfile {
namespace {

constexpr std::uint64_t kHeaderSize = 8;
constexpr std::uint64_t kFormTypeSize = 4;
constexpr std::size_t kWindowSize = 64 * 1024;

}  // namespace

std::optional<RiffChunk> RiffReader::FindForm(FourCC formType) {
    return FindHeader(kRiffId, formType, 0, file_.Size());
}

std::optional<RiffChunk> RiffReader::FindChunk(FourCC id, std::uint64_t from,
                                               const RiffChunk& form) {
    // The limit rests on the form's declared size and may lie beyond the end of the file; Header
    // then ends the search by returning null.
    return FindHeader(id, std::nullopt, from, form.dataOffset + form.size);
}

std::optional<RiffChunk> RiffReader::FindHeader(FourCC id, std::optional<FourCC> formType,
                                                std::uint64_t from, std::uint64_t limit) {
    const std::uint64_t headerSize = kHeaderSize + (formType ? kFormTypeSize : 0);
    // Every step moves at least one header forward, so the walk ends at the
    // limit whatever sizes the file declares.
    for (std::uint64_t at = from; at + headerSize <= limit;) {
        const std::uint8_t* bytes = Header(at, headerSize);
        if (bytes == nullptr) {
            return std::nullopt;
        }
        const RiffChunk chunk{LoadLe32(&bytes[0]), LoadLe32(&bytes[4]), at + kHeaderSize};
        if (chunk.id == id && (!formType || LoadLe32(&bytes[8]) == *formType)) {
            return chunk;
        }
        // A chunk at 12 with 5 data bytes has them at 20, so the next header is looked for at 26,
        // past the pad byte.
        at = End(chunk);
    }
    return std::nullopt;
}

const std::uint8_t* RiffReader::Header(std::uint64_t offset, std::size_t count) {
    // The first test keeps the unsigned subtraction from wrapping when a search starts before the
    // window. A header cut by the window's end counts as outside and reloads from its own offset.
    const bool inWindow = offset >= windowStart_ && offset - windowStart_ + count <= window_.size();
    if (!inWindow) {
        window_.resize(kWindowSize);
        window_.resize(file_.Read(offset, window_.data(), kWindowSize));
        windowStart_ = offset;
    }
    if (window_.size() < offset - windowStart_ + count) {
        return nullptr;
    }
    return window_.data() + (offset - windowStart_);
}

std::uint64_t RiffReader::BytesPresent(const RiffChunk& chunk) const {
    // Tested first so that the subtraction below cannot wrap.
    if (chunk.dataOffset >= file_.Size()) {
        return 0;
    }
    return std::min<std::uint64_t>(chunk.size, file_.Size() - chunk.dataOffset);
}

}  // namespace wavfile
