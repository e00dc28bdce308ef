#pragma once

#include <deque>
#include <string>

#include "tuner/tuner_model.h"
#include "views/canvas.h"

namespace tuner {

// The scale of the deviation, either way of the note.
inline constexpr double kGaugeCents = 50.0;

// The gauge: a scale from -50 to +50 cents with the in-tune zone marked by
// brackets as well as by colour, and a needle at the deviation, dimmed when
// the reading is doubtful and absent when there is none.
void DrawGauge(views::Canvas& canvas, const TunerDisplay& display, double inTuneCents);

// The input level, -60 ... 0 dB, and at its end a box that shows `clipText`
// on red while the input clips.
void DrawLevel(views::Canvas& canvas, double levelDb, bool clipping, const std::string& clipText);

// The last ten seconds, the newest at the right: the deviation from the
// nearest note, with the note's name wherever it changes.
void DrawTrace(views::Canvas& canvas, const std::deque<TunerReading>& trace, double now,
               const tuning::Tuning& tuning, double inTuneCents);

}  // namespace tuner
