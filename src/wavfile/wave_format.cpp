/*
 * Converts format records to and from their 18 bytes in a file, field by field, so neither the
 * byte order nor the struct padding of the machine matters. BuildWaveFormat fills a PCM record
 * from bits, rate and channels.
 */
#include "wavfile/wave_format.h"

#include "wavfile/little_endian.h"

namespace wavfile {

WaveFormatBytes EncodeWaveFormat(const WaveFormat& format) {
    WaveFormatBytes bytes{};
    StoreLe16(&bytes[0], format.wFormatTag);
    StoreLe16(&bytes[2], format.nChannels);
    StoreLe32(&bytes[4], format.nSamplesPerSec);
    StoreLe32(&bytes[8], format.nAvgBytesPerSec);
    StoreLe16(&bytes[12], format.nBlockAlign);
    StoreLe16(&bytes[14], format.wBitsPerSample);
    StoreLe16(&bytes[16], format.cbSize);
    return bytes;
}

// Uses the same offsets as EncodeWaveFormat, so the two undo each other; the values are taken over
// without judging them.
WaveFormat DecodeWaveFormat(const WaveFormatBytes& bytes) {
    WaveFormat format;
    format.wFormatTag = LoadLe16(&bytes[0]);
    format.nChannels = LoadLe16(&bytes[2]);
    format.nSamplesPerSec = LoadLe32(&bytes[4]);
    format.nAvgBytesPerSec = LoadLe32(&bytes[8]);
    format.nBlockAlign = LoadLe16(&bytes[12]);
    format.wBitsPerSample = LoadLe16(&bytes[14]);
    format.cbSize = LoadLe16(&bytes[16]);
    return format;
}

WaveFormat BuildWaveFormat(std::int32_t bits, std::int32_t rate, std::int32_t channels) {
    // Unsigned arithmetic keeps the low bits a 32-bit product would have,
    // without signed overflow for out-of-range arguments.
    const auto bytesPerSample = static_cast<std::uint32_t>(bits / 8);
    WaveFormat format;
    format.wFormatTag = kPcmFormatTag;
    format.nChannels = static_cast<std::uint16_t>(channels);
    format.nSamplesPerSec = static_cast<std::uint32_t>(rate);
    // For 16 bits at 44100 in two channels this is 44100 * 2 = 88200, and nBlockAlign, which does
    // count the channels, is 2 * 2 = 4.
    format.nAvgBytesPerSec = static_cast<std::uint32_t>(rate) * bytesPerSample;
    format.nBlockAlign =
        static_cast<std::uint16_t>(bytesPerSample * static_cast<std::uint32_t>(channels));
    format.wBitsPerSample = static_cast<std::uint16_t>(bits);
    format.cbSize = 0;
    return format;
}

}  // namespace wavfile
