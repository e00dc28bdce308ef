/*
 * Turns the stream of readings into what the tuner shows. Take updates the stream time, the clip
 * time and the trace first, because ReadDisplay compares the last two clocks to decide on the clip
 * warning. SetTuning runs ReadDisplay again on the newest reading, so a new tuning shows without
 * new sound.
 */
#include "tuner/tuner_model.h"

namespace tuner {

Voicing VoicingOf(const TunerReading& reading) {
    if (!reading.Voiced()) {
        return Voicing::Unvoiced;
    }
    return reading.confidence >= kConfidentFrom ? Voicing::Confident : Voicing::Doubtful;
}

void TunerModel::SetTuning(const tuning::Tuning& tuning) {
    tuning_ = tuning;
    // The last reading taken is the trace's newest: it is never too old to keep.
    if (!trace_.empty()) {
        ReadDisplay(trace_.back());
    }
}

void TunerModel::Take(const TunerReading& reading) {
    now_ = reading.timeS;
    if (reading.clipped) {
        lastClipS_ = reading.timeS;
    }
    trace_.push_back(reading);
    // At 12.5 s, readings from before 2.5 s go, while one at exactly 2.5 s stays.
    while (!trace_.empty() && trace_.front().timeS < now_ - kTraceSeconds) {
        trace_.pop_front();
    }
    ReadDisplay(reading);
}

void TunerModel::Restart() {
    // The assignment below resets the whole model, tuning included, so the tuning is carried
    // across it.
    const tuning::Tuning kept = tuning_;
    *this = TunerModel{};
    tuning_ = kept;
}

void TunerModel::ReadDisplay(const TunerReading& reading) {
    display_.voicing = VoicingOf(reading);
    display_.hz = reading.hz;
    display_.confidence = reading.confidence;
    display_.note.reset();
    if (reading.Voiced()) {
        display_.note = tuning::ReadNote(reading.hz, tuning_);
    }
    display_.levelDb = reading.levelDb;
    display_.clipping = lastClipS_ && *lastClipS_ >= now_ - kClipHoldSeconds;
}

}  // namespace tuner
