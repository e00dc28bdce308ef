#include "vamp/sound_collector.h"

#include "wavfile/pcm_conversion.h"

namespace vamp {

void SoundCollector::Start(std::size_t channels, std::size_t stepSize) {
    channels_ = channels;
    stepSize_ = stepSize;
    samples_.clear();
}

void SoundCollector::Add(const float* const* channelBuffers) {
    // Hosts hand out a 16-bit file's samples as s / 32768, which the program's
    // float conversion turns back into s exactly.
    for (std::size_t frame = 0; frame < stepSize_; ++frame) {
        for (std::size_t channel = 0; channel < channels_; ++channel) {
            samples_.push_back(wavfile::FloatToPcm16(channelBuffers[channel][frame]));
        }
    }
}

}  // namespace vamp
