#include "tuner/tuner_stream.h"

#include <algorithm>

#include "pitch/pitch_settings.h"
#include "tuner/block_level.h"

namespace tuner {

namespace {

constexpr double kBlocksPerSecond = 100.0;

pitch::PitchSettings SettingsFor(double sampleRate) {
    pitch::PitchSettings settings;
    settings.sampleRate = sampleRate;
    settings.hop = TunerStream::BlockFramesAt(sampleRate);
    return settings;
}

}  // namespace

std::int64_t TunerStream::BlockFramesAt(double sampleRate) {
    return static_cast<std::int64_t>(sampleRate / kBlocksPerSecond);
}

TunerStream::TunerStream(double sampleRate)
    : sampleRate_(sampleRate),
      blockFrames_(BlockFramesAt(sampleRate)),
      tracker_(SettingsFor(sampleRate)) {}

void TunerStream::Push(std::span<const float> samples, std::vector<TunerReading>& readings) {
    const auto block = static_cast<std::size_t>(blockFrames_);
    if (!partial_.empty()) {
        const std::size_t taken = std::min(block - partial_.size(), samples.size());
        partial_.insert(partial_.end(), samples.begin(), samples.begin() + taken);
        samples = samples.subspan(taken);
        if (partial_.size() < block) {
            return;
        }
        ReadBlock(partial_, readings);
        partial_.clear();
    }
    while (samples.size() >= block) {
        ReadBlock(samples.first(block), readings);
        samples = samples.subspan(block);
    }
    partial_.assign(samples.begin(), samples.end());
}

void TunerStream::ReadBlock(std::span<const float> block, std::vector<TunerReading>& readings) {
    pitches_.clear();
    tracker_.Feed(block, pitches_);
    if (!pitches_.empty()) {
        newest_ = pitches_.back();
    }
    samplesRead_ += static_cast<std::int64_t>(block.size());
    const BlockLevel level = MeasureLevel(block);
    readings.push_back({static_cast<double>(samplesRead_) / sampleRate_, newest_.hz,
                        newest_.confidence, level.rmsDb, level.clipped});
}

}  // namespace tuner
