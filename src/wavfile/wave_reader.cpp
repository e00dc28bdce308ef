#include "wavfile/wave_reader.h"

#include <algorithm>
#include <limits>
#include <new>

#include "wavfile/pcm_conversion.h"
#include "wavfile/riff_reader.h"
#include "wavfile/wave_walk.h"

namespace wavfile {
namespace {

// Grows `into` by count bytes (this may throw std::bad_alloc) and reads them
// at offset; trims what did not arrive and returns how many did. Filling a
// buffer without zeroing it first made no measurable difference: the cost of a
// large read is the kernel handing out fresh pages, not the zero-fill.
std::size_t ReadAppending(RiffReader& reader, std::uint64_t offset, std::size_t count,
                          std::vector<std::uint8_t>& into) {
    const std::size_t start = into.size();
    into.resize(start + count);
    const std::size_t got = reader.read(offset, into.data() + start, count);
    into.resize(start + got);
    return got;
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
    std::size_t got = 0;
    try {
        got = ReadAppending(reader, data.dataOffset, present, result.samples);
    } catch (const std::bad_alloc&) {
        result.error = "No pwavedata";
        return result;
    }
    if (got == 0 || !MakePlayable(format, result.samples, 0)) {
        result.error = "No read";
        result.samples = {};
    }
    return result;
}

}  // namespace wavfile
