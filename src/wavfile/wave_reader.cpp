#include "wavfile/wave_reader.h"

#include <algorithm>
#include <limits>
#include <new>

#include "wavfile/pcm_conversion.h"
#include "wavfile/riff_reader.h"
#include "wavfile/wave_walk.h"

namespace wavfile {
namespace {

// The buffer grows by this much before each read, so the zero-fill of a
// growing vector touches memory that the read overwrites while it is still in
// the cache, instead of a separate pass over the whole sound.
constexpr std::size_t kReadPiece = std::size_t{1} << 20;

// Appends up to count bytes read at offset to `into`, whose capacity must
// already hold them; returns how many arrived.
std::size_t ReadAppending(RiffReader& reader, std::uint64_t offset, std::size_t count,
                          std::vector<std::uint8_t>& into) {
    std::size_t done = 0;
    while (done < count) {
        const std::size_t piece = std::min(kReadPiece, count - done);
        const std::size_t start = into.size();
        into.resize(start + piece);
        const std::size_t got = reader.read(offset + done, into.data() + start, piece);
        done += got;
        if (got < piece) {
            into.resize(start + got);
            break;
        }
    }
    return done;
}

// Converts the bytes of `samples` from `from` on when the file's layout asks for
// it, and updates `format` to match. Returns false when nothing is left.
bool MakePlayable(WaveFormat& format, std::vector<std::uint8_t>& samples, std::size_t from) {
    if (const auto playable = PlayableFormat(format)) {
        const std::size_t converted =
            ConvertToPlayable(format, *playable, samples.data() + from, samples.size() - from);
        if (converted == 0) {
            return false;
        }
        samples.resize(from + converted);
        format = *playable;
    }
    return samples.size() > from;
}

}  // namespace

WaveRead ReadWaveFile(const std::string& path, WaveFormat& format) {
    RiffReader reader(path);
    RiffChunk data;
    WaveRead result;
    result.error = WalkToData(reader, format, data);
    if (!result.error.empty()) {
        return result;
    }
    const std::uint64_t present = reader.bytesPresent(data);
    if (present == 0) {
        result.error = "No read";
        return result;
    }
    try {
        result.samples.reserve(present);
    } catch (const std::bad_alloc&) {
        result.error = "No pwavedata";
        return result;
    }
    if (ReadAppending(reader, data.dataOffset, present, result.samples) == 0 ||
        !MakePlayable(format, result.samples, 0)) {
        result.error = "No read";
        result.samples = {};
    }
    return result;
}

WaveAppend AppendWaveFile(const std::string& path, WaveFormat& format,
                          std::vector<std::uint8_t>& data, std::uint32_t dataLen) {
    RiffReader reader(path);
    RiffChunk chunk;
    WaveAppend result;
    result.error = WalkToData(reader, format, chunk);
    if (!result.error.empty()) {
        return result;
    }
    const std::uint64_t present = reader.bytesPresent(chunk);
    if (present > std::numeric_limits<std::uint32_t>::max() - dataLen) {
        result.error = "No mypwavedata";
        return result;
    }
    try {
        data.reserve(dataLen + present);
        data.resize(dataLen);
    } catch (const std::bad_alloc&) {
        result.error = "No mypwavedata";
        return result;
    }
    if (present == 0 || ReadAppending(reader, chunk.dataOffset, present, data) == 0 ||
        !MakePlayable(format, data, dataLen)) {
        data.resize(dataLen);
        result.error = "No read";
        return result;
    }
    result.appended = static_cast<std::uint32_t>(data.size() - dataLen);
    return result;
}

}  // namespace wavfile
