/*
 * Cuts a pitch contour into notes. SegmentNotes walks the frames in order and hands the pitched
 * ones to a RunCollector, which gathers pitches and levels while the nearest note stays the same.
 * A change of note, an unpitched frame or the end of the contour closes the run, which becomes a
 * note if it lasted long enough.
 */
#include "notes/note_segments.h"

#include <algorithm>
#include <cmath>

#include "common/rounding.h"
#include "pitch/note_naming.h"
#include "tuning/cents.h"

namespace notes {

namespace {

constexpr double kQuietestDb = -60.0;
constexpr int kLoudestVelocity = 127;

double Median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 == 1) {
        return *middle;
    }
    // nth_element leaves nothing larger before the middle, so the largest value there is the other
    // middle one of an even count. The list must not be empty.
    const double below = *std::max_element(values.begin(), middle);
    return (below + *middle) / 2.0;
}

class RunCollector {
  public:
    RunCollector(const SegmentSettings& settings, std::vector<Note>& notes)
        : settings_(settings), notes_(notes) {}

    void Add(const ContourPoint& point, int midi, bool atStart) {
        // The old run closes before the new one opens. Each reaches half a hop towards the other,
        // so with frames one hop apart the two notes meet without a gap.
        if (!pitches_.empty() && midi != midi_) {
            End(false);
        }
        if (pitches_.empty()) {
            midi_ = midi;
            first_ =
                point.seconds - (atStart ? settings_.frameSeconds : settings_.hopSeconds) / 2.0;
        }
        last_ = point.seconds;
        pitches_.push_back(point.hz);
        levels_.push_back(point.levelDb);
    }

    void End(bool atEnd) {
        if (pitches_.empty()) {
            return;
        }
        const double onset = std::max(0.0, first_);
        const double offset = last_ + (atEnd ? settings_.frameSeconds : settings_.hopSeconds) / 2.0;
        // The length is measured after the onset was held at zero.
        if (offset - onset >= settings_.minSeconds) {
            const double hz = Median(pitches_);
            const double cents =
                tuning::CentsBetween(hz, pitch::NoteFrequency(midi_, settings_.a4Hz));
            notes_.push_back({onset, offset, midi_, pitch::NoteName(midi_), hz, cents,
                              VelocityOfLevel(Median(levels_))});
        }
        // An empty pitches_ is what marks that no run is open.
        pitches_.clear();
        levels_.clear();
    }

  private:
    const SegmentSettings& settings_;
    std::vector<Note>& notes_;
    int midi_ = 0;
    double first_ = 0.0;
    double last_ = 0.0;
    std::vector<double> pitches_;
    std::vector<double> levels_;
};

}  // namespace

int VelocityOfLevel(double levelDb) {
    // Written as a negation so that NaN also ends up here.
    if (!(levelDb > kQuietestDb)) {
        return 1;
    }
    // -15 dB gives 127 * 0.75 = 95.25, so 95.
    const double velocity = kLoudestVelocity * (1.0 - levelDb / kQuietestDb);
    return static_cast<int>(
        std::clamp<std::int64_t>(common::RoundEven(velocity), 1, kLoudestVelocity));
}

std::vector<Note> SegmentNotes(const std::vector<ContourPoint>& contour,
                               const SegmentSettings& settings) {
    std::vector<Note> notes;
    RunCollector run(settings, notes);
    for (std::size_t i = 0; i < contour.size(); ++i) {
        const ContourPoint& point = contour[i];
        const bool pitched =
            std::isfinite(point.hz) && point.hz > 0.0 && point.confidence >= settings.minConfidence;
        if (!pitched) {
            run.End(false);
            continue;
        }
        run.Add(point, pitch::NoteNearest(point.hz, settings.a4Hz).midi, i == 0);
    }
    // This does nothing if the last frame was unpitched, as the run is already closed.
    run.End(true);
    return notes;
}

}  // namespace notes
