#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wavfile/wave_format.h"

namespace wavfile {

struct WaveRead {
    std::string error;  // empty on success
    std::vector<std::uint8_t> samples;
};

// Reads the samples of a PCM WAV file. `format` is the caller's current format
// record: the file's fmt fields are written over it (see WalkToData), and on
// success it describes `samples`, after any conversion PlayableFormat asks for.
// Only the data bytes the file really holds are taken, however large the chunk
// claims to be.
WaveRead ReadWaveFile(const std::string& path, WaveFormat& format);

struct WaveAppend {
    std::string error;  // empty on success
    std::uint32_t appended = 0;
};

// Appends the samples of a second file to the first dataLen bytes of `data`,
// byte for byte whatever the two formats are; `format` afterwards describes the
// second file. The new length is dataLen + appended, which always fits 32 bits.
// On a failure `data` holds its first dataLen bytes and nothing behind them.
WaveAppend AppendWaveFile(const std::string& path, WaveFormat& format,
                          std::vector<std::uint8_t>& data, std::uint32_t dataLen);

}  // namespace wavfile
