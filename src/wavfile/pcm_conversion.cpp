/*
 * Reduces wide or multichannel integer PCM to at most 16 bits and two channels. PlayableFormat
 * decides whether a layout needs this and derives the resulting format; PlayableBytes uses that
 * decision to predict the length, and ConvertToPlayable rewrites the buffer. The last takes both
 * formats as given, so pass it only a format that PlayableFormat returned for the same stored one.
 */
#include "wavfile/pcm_conversion.h"

#include <algorithm>
#include <cstring>

namespace wavfile {
namespace {

constexpr std::uint16_t kMaxPlayableChannels = 2;

bool HasInterpretableLayout(const WaveFormat& format) {
    const std::uint16_t bits = format.wBitsPerSample;
    const bool knownBits = bits == 8 || bits == 16 || bits == 24 || bits == 32;
    // Multiplied in 32 bits: 4 bytes times 65535 channels is 262140, beyond the 16-bit block
    // alignment, so such a header fails to match.
    return knownBits && format.nChannels > 0 &&
           static_cast<std::uint32_t>(format.nBlockAlign) ==
               static_cast<std::uint32_t>(bits / 8) * format.nChannels;
}

}  // namespace

std::optional<WaveFormat> PlayableFormat(const WaveFormat& stored) {
    if (!HasInterpretableLayout(stored)) {
        return std::nullopt;
    }
    const bool wideSamples = stored.wBitsPerSample > 16;
    if (!wideSamples && stored.nChannels <= kMaxPlayableChannels) {
        return std::nullopt;
    }
    WaveFormat playable = stored;
    playable.wBitsPerSample = wideSamples ? 16 : stored.wBitsPerSample;
    playable.nChannels = std::min(stored.nChannels, kMaxPlayableChannels);
    playable.nBlockAlign =
        static_cast<std::uint16_t>(playable.wBitsPerSample / 8 * playable.nChannels);
    playable.nAvgBytesPerSec = stored.nSamplesPerSec * playable.nBlockAlign;
    return playable;
}

std::uint64_t PlayableBytes(const WaveFormat& stored, std::uint64_t count) {
    const auto playable = PlayableFormat(stored);
    if (!playable) {
        return count;
    }
    // Dividing first drops a partial frame, as the conversion does: 20 bytes of 24-bit stereo are
    // 3 frames of 6, giving 12. An accepted layout guarantees a nonzero divisor.
    return count / stored.nBlockAlign * playable->nBlockAlign;
}

std::size_t ConvertToPlayable(const WaveFormat& stored, const WaveFormat& playable,
                              std::uint8_t* bytes, std::size_t count) {
    const std::size_t inSample = stored.wBitsPerSample / 8;
    const std::size_t outSample = playable.wBitsPerSample / 8;
    const std::size_t inFrame = stored.nBlockAlign;
    const std::size_t outFrame = playable.nBlockAlign;
    const std::size_t frames = count / inFrame;
    // Little-endian samples keep their most significant bytes last, so the top
    // 16 bits of a wider sample are its last two bytes, sign included. Output
    // frames are never larger than input frames, so writing behind the read
    // position is safe.
    const std::size_t skip = inSample - outSample;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const std::uint8_t* in = bytes + frame * inFrame;
        std::uint8_t* out = bytes + frame * outFrame;
        for (std::size_t channel = 0; channel < playable.nChannels; ++channel) {
            // Source and destination can overlap: in the first 24-bit sample, bytes 1 and 2 move
            // to 0 and 1, which memcpy does not allow.
            std::memmove(out + channel * outSample, in + channel * inSample + skip, outSample);
        }
    }
    return frames * outFrame;
}

}  // namespace wavfile
