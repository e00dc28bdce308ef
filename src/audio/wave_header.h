#pragma once

#include <cstdint>

namespace audio {

// The description of one block handed to a device: where its bytes are, how
// many, and what the device reports back. The caller owns both the header and
// the bytes and keeps them alive while the device holds the block.
struct WaveHeader {
    std::uint8_t* data = nullptr;
    std::uint32_t bufferLength = 0;
    std::uint32_t bytesRecorded = 0;
    std::uint32_t flags = 0;
    std::uint32_t loops = 0;
    bool prepared = false;
};

// What a device needs to know of the sample bytes.
struct PcmFormat {
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t blockAlign = 0;
};

}  // namespace audio
