#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "wavfile/frame_source.h"

namespace vamp {

// The sound a host feeds a plugin block by block, kept whole as interleaved
// 16-bit PCM: the analysis reads frames that overlap the host's blocks.
class SoundCollector {
  public:
    // Blocks of `channels` channels that start `stepSize` sample frames apart.
    void Start(std::size_t channels, std::size_t stepSize);
    // Takes the first step of a block: the rest comes again with the next.
    void Add(const float* const* channelBuffers);
    void Clear() { samples_.clear(); }

    const std::vector<std::int16_t>& Samples() const { return samples_; }
    std::size_t Channels() const { return channels_; }
    std::size_t StepSize() const { return stepSize_; }

  private:
    std::size_t channels_ = 1;
    std::size_t stepSize_ = 0;
    std::vector<std::int16_t> samples_;
    std::vector<float> floats_;
    wavfile::FloatToPcm16 toPcm16_;
};

}  // namespace vamp
