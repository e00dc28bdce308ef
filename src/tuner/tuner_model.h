#pragma once

#include <deque>
#include <optional>

#include "tuner/tuner_reading.h"
#include "tuning/note_reading.h"

namespace tuner {

// How far the trace reaches back, in seconds of the stream.
inline constexpr double kTraceSeconds = 10.0;
// How long a clip stays on show after the block that clipped.
inline constexpr double kClipHoldSeconds = 1.0;
// Readings less sure than this are shown dimmed.
inline constexpr double kConfidentFrom = 0.6;

enum class Voicing { Unvoiced, Doubtful, Confident };

// What the tuner shows now.
struct TunerDisplay {
    Voicing voicing = Voicing::Unvoiced;
    double hz = NAN;
    double confidence = 0.0;
    std::optional<tuning::NoteReading> note;  // when voiced
    double levelDb = kSilenceDb;
    bool clipping = false;  // a block clipped within the last second
};

// The tuner without its window: the last reading read against the tuning,
// the level with its clip warning, and the readings of the last ten seconds
// for the trace. The trace keeps frequencies, so that a new A4 or temperament
// redraws it at once.
class TunerModel {
  public:
    void SetTuning(const tuning::Tuning& tuning);
    const tuning::Tuning& Tuning() const { return tuning_; }

    void Take(const TunerReading& reading);
    // A new stream starts from nothing.
    void Restart();

    const TunerDisplay& Display() const { return display_; }
    const std::deque<TunerReading>& Trace() const { return trace_; }
    // Stream time of the last reading.
    double Now() const { return now_; }

  private:
    void ReadDisplay(const TunerReading& reading);

    tuning::Tuning tuning_;
    TunerDisplay display_;
    std::deque<TunerReading> trace_;
    double now_ = 0.0;
    std::optional<double> lastClipS_;
};

Voicing VoicingOf(const TunerReading& reading);

}  // namespace tuner
