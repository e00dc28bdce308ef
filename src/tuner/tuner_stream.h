#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "pitch/causal_tracker.h"
#include "tuner/reading_smoother.h"
#include "tuner/tuner_reading.h"

namespace tuner {

// The tuner's one path from sound to readings, the same live and over a
// file: the sound is cut into blocks of at most 10 ms, and each block gives
// one reading, at the time its last sample arrived, of the causal detector's
// newest frame, steadied, and of the block's level.
class TunerStream {
  public:
    // A rate of at least 1000 Hz.
    explicit TunerStream(double sampleRate);

    // Samples of a block: a hundredth of a second, rounded down.
    static std::int64_t BlockFramesAt(double sampleRate);
    std::int64_t BlockFrames() const { return blockFrames_; }
    double SampleRate() const { return sampleRate_; }

    // Takes the next samples, -1 ... 1 of one channel, in pieces of any size,
    // and appends a reading for every block they complete.
    void Push(std::span<const float> samples, std::vector<TunerReading>& readings);

  private:
    void ReadBlock(std::span<const float> block, std::vector<TunerReading>& readings);

    double sampleRate_;
    std::int64_t blockFrames_;
    pitch::CausalTracker tracker_;
    std::vector<float> partial_;
    std::int64_t samplesRead_ = 0;
    std::vector<pitch::PitchReading> pitches_;
    pitch::PitchReading newest_;
    ReadingSmoother smoother_;
};

}  // namespace tuner
