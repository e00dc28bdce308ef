#pragma once

#include <cstdint>
#include <string>

#include "wavfile/wave_errors.h"
#include "wavfile/wave_format.h"

namespace wavfile {

// Writes a PCM WAV file of exactly three chunks: "RIFF"/"WAVE", an 18-byte fmt
// chunk holding `format` as it is, and a data chunk of `length` bytes with a
// zero pad byte when length is odd. An existing file at `path` is replaced
// only once the new one is complete, and keeps what it is (see ReplacingFile);
// a full disk leaves it as it was. Returns the step that failed, or None.
[[nodiscard]] WriteError WriteWaveFile(const std::string& path, const WaveFormat& format,
                                       const std::uint8_t* data, std::uint32_t length);

}  // namespace wavfile
