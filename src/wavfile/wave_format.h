#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace wavfile {

constexpr std::uint16_t kPcmFormatTag = 1;

// The PCM format record of a sound, as handed to the sound devices and written
// as the fmt chunk of a saved file.
struct WaveFormat {
    std::uint16_t wFormatTag = 0;
    std::uint16_t nChannels = 0;
    std::uint32_t nSamplesPerSec = 0;
    std::uint32_t nAvgBytesPerSec = 0;
    std::uint16_t nBlockAlign = 0;
    std::uint16_t wBitsPerSample = 0;
    std::uint16_t cbSize = 0;

    bool operator==(const WaveFormat&) const = default;
};

// The record's size in a file: seven little-endian fields without gaps.
constexpr std::size_t kWaveFormatSize = 18;
using WaveFormatBytes = std::array<std::uint8_t, kWaveFormatSize>;

WaveFormatBytes EncodeWaveFormat(const WaveFormat& format);
WaveFormat DecodeWaveFormat(const WaveFormatBytes& bytes);

// The byte rate deliberately leaves the channel count out: the recording engine
// multiplies it back in when it sizes its blocks, and saved files carry it so.
WaveFormat BuildWaveFormat(std::int32_t bits, std::int32_t rate, std::int32_t channels);

}  // namespace wavfile
