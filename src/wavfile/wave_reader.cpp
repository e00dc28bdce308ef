#include "wavfile/wave_reader.h"

#include <new>

#include "wavfile/pcm_conversion.h"
#include "wavfile/regular_file.h"
#include "wavfile/riff_reader.h"
#include "wavfile/sound_decoder.h"
#include "wavfile/wave_walk.h"

namespace wavfile {
namespace {

// Reads count bytes at offset into `samples` (this may throw std::bad_alloc),
// keeping only what arrived; returns how many did. Filling a buffer without
// zeroing it first made no measurable difference: the cost of a large read is
// the kernel handing out fresh pages, not the zero-fill.
std::size_t ReadSamples(RiffReader& reader, std::uint64_t offset, std::size_t count,
                        std::vector<std::uint8_t>& samples) {
    samples.resize(count);
    const std::size_t got = reader.Read(offset, samples.data(), count);
    samples.resize(got);
    return got;
}

// Converts `samples` when the file's layout asks for it, and updates `format`
// to match. Returns false when nothing is left.
bool MakePlayable(WaveFormat& format, std::vector<std::uint8_t>& samples) {
    if (const auto playable = PlayableFormat(format)) {
        const std::size_t converted =
            ConvertToPlayable(format, *playable, samples.data(), samples.size());
        if (converted == 0) {
            return false;
        }
        samples.resize(converted);
        format = *playable;
    }
    return !samples.empty();
}

// The walk refuses these files only for their format, which libsndfile may know.
bool LeftToTheDecoder(ReadError walkError) {
    return walkError == ReadError::NotWave || walkError == ReadError::NotPcm;
}

// Decodes the file into the result's samples and says what failed, None on
// success. std::bad_alloc is the caller's to report.
ReadError Decode(const RegularFile& file, ReadError walkError, WaveFormat& format, WaveRead& into,
                 std::size_t room) {
    const DecodedSound decoded = DecodeSound(file, into.samples, room);
    switch (decoded.outcome) {
        case DecodeOutcome::Decoded:
            format = decoded.format;
            into.lostPart = decoded.lostPart;
            return ReadError::None;
        case DecodeOutcome::NoSamples:
            return ReadError::NoSamples;
        case DecodeOutcome::TooLarge:
            return ReadError::NoRoom;
        case DecodeOutcome::NotASound:
            break;
    }
    return walkError;
}

}  // namespace

WaveRead ReadWaveFile(const std::string& path, WaveFormat& format, std::size_t room) {
    const RegularFile file(path);
    RiffReader reader(file);
    RiffChunk data;
    WaveRead result;
    result.error = WalkToData(reader, format, data);
    if (LeftToTheDecoder(result.error)) {
        try {
            result.error = Decode(file, result.error, format, result, room);
        } catch (const std::bad_alloc&) {
            result.error = ReadError::NoRoom;
        }
        return result;
    }
    if (result.error != ReadError::None) {
        return result;
    }
    const std::uint64_t present = reader.BytesPresent(data);
    if (present == 0) {
        result.error = ReadError::NoSamples;
        return result;
    }
    if (PlayableBytes(format, present) > room) {
        result.error = ReadError::NoRoom;
        return result;
    }
    std::size_t got = 0;
    try {
        got = ReadSamples(reader, data.dataOffset, present, result.samples);
    } catch (const std::bad_alloc&) {
        result.error = ReadError::NoRoom;
        return result;
    }
    if (got == 0 || !MakePlayable(format, result.samples)) {
        result.error = ReadError::NoSamples;
        result.samples = {};
    }
    return result;
}

}  // namespace wavfile
