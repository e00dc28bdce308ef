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

}  // namespace wavfile
