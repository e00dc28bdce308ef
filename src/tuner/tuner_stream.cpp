#include "tuner/tuner_stream.h"

#include <algorithm>

#include "pitch/pitch_settings.h"
#include "tuner/block_level.h"

namespace tuner {

namespace {

constexpr double kBlocksPerSecond = 100.0;
// The detector's frame spans two of its longest periods, and a new note shows
// only once the frame holds mostly the new note: searching from 40 Hz, the
// detector's own floor, makes a frame of 50 ms and a lag of 60 to 70 ms.
// From A1 (55 Hz: the guitar, the voice, the orchestra but the lowest notes
// of the basses) a new note reads within 50 ms.
constexpr double kLowestHz = 55.0;

pitch::PitchSettings SettingsFor(double sampleRate) {
    pitch::PitchSettings settings;
    settings.sampleRate = sampleRate;
    settings.hop = TunerStream::BlockFramesAt(sampleRate);
    settings.lowestHz = kLowestHz;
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
        const std::span<const float> head = samples.first(taken);
        partial_.insert(partial_.end(), head.begin(), head.end());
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
    const double timeS = static_cast<double>(samplesRead_) / sampleRate_;
    double hz = newest_.hz;
    if (newest_.Voiced()) {
        hz = smoother_.Steady(timeS, hz);
    } else {
        smoother_.Break();
    }
    const BlockLevel level = MeasureLevel(block);
    readings.push_back({timeS, hz, newest_.confidence, level.rmsDb, level.clipped});
}

}  // namespace tuner
