#include "vamp/sound_collector.h"

namespace vamp {

void SoundCollector::Start(std::size_t channels, std::size_t stepSize) {
    channels_ = channels;
    stepSize_ = stepSize;
    samples_.clear();
}

void SoundCollector::Add(const float* const* channelBuffers) {
    // Hosts hand out a 16-bit file's samples as s / 32768, which the program's
    // float conversion turns back into s exactly.
    floats_.clear();
    for (std::size_t frame = 0; frame < stepSize_; ++frame) {
        for (std::size_t channel = 0; channel < channels_; ++channel) {
            floats_.push_back(channelBuffers[channel][frame]);
        }
    }
    const std::span<const std::int16_t> block = toPcm16_.Convert(floats_);
    samples_.insert(samples_.end(), block.begin(), block.end());
}

}  // namespace vamp
