#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace wavfile {

// The sample frames of 8- or 16-bit PCM of one or two channels as values in
// −1 ... 1, the channels averaged.
std::vector<float> MonoSamples(std::span<const std::uint8_t> data, int channels, int bits);

// A sound decoded at the precision of its file, its first two channels
// averaged.
struct MonoSound {
    std::uint32_t sampleRate = 0;
    std::vector<float> samples;
};

// The sound of any file libsndfile reads, as floats; nothing when it cannot
// read it or it holds more than `mostFrames` sample frames.
std::optional<MonoSound> DecodeMonoFloat(const std::string& path, std::size_t mostFrames);

}  // namespace wavfile
