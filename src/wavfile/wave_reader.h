#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "wavfile/wave_errors.h"
#include "wavfile/wave_format.h"

namespace wavfile {

// Byte counts of a sound are signed 32-bit: no sound, opened or grown by an
// append, may pass this.
constexpr std::size_t kLargestSound = 0x7FFFFFFF;

struct WaveRead {
    ReadError error = ReadError::None;
    std::vector<std::uint8_t> samples;
    // On success: the decoder met part of the file it could not decode, and
    // `samples` hold what it decoded.
    bool lostPart = false;
};

// Reads the samples of a PCM WAV file. `format` is the caller's current format
// record: the file's fmt fields are written over it (see WalkToData), and on
// success it describes `samples`, after any conversion PlayableFormat asks for.
// Only the data bytes the file really holds are taken, however large the chunk
// claims to be, and a sound of more than `room` bytes is refused with
// NoRoom before it is read.
//
// A file the walk refuses only for its format (not a RIFF WAVE form, or a tag
// other than PCM) is decoded by DecodeSound instead, into 16-bit PCM; when
// that cannot read it either, the walk's result stands.
[[nodiscard]] WaveRead ReadWaveFile(const std::string& path, WaveFormat& format,
                                    std::size_t room = kLargestSound);

}  // namespace wavfile
