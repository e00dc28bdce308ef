#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace wavfile {

// A decoder's sample frames, all channels interleaved, handed out chunk by
// chunk until the decoder itself reaches the end of the stream.
class FrameSource {
  public:
    virtual ~FrameSource() = default;

    virtual std::size_t Channels() const = 0;
    virtual std::uint32_t Rate() const = 0;

    // How many frames the decoder will hand out, where it knows before
    // decoding; negative where it finds out only as it goes.
    virtual std::int64_t KnownFrames() const = 0;

    // The next chunk of frames as 16-bit values; empty at the end of the
    // stream, and where the decoder met something it cannot decode.
    virtual std::span<const std::int16_t> Next() = 0;

    // Whether decoding stopped before the end of the stream, or skipped part
    // of it: some of the file could not be decoded.
    virtual bool LostPart() const = 0;
};

// Turns float-coded samples into 16-bit ones: x * 32768 rounded half to even,
// clipped to the 16-bit range; NaN is 0.
class FloatToPcm16 {
  public:
    std::span<const std::int16_t> Convert(std::span<const float> samples);

  private:
    std::vector<std::int16_t> shorts_;
};

}  // namespace wavfile
