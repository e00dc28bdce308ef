#pragma once

#include <optional>
#include <string>

#include "pitch/note_naming.h"
#include "tuning/note_reading.h"
#include "tuning/temperament.h"
#include "tuning/transposition.h"

namespace tuner {

using pitch::kHighestA4Hz;
using pitch::kLowestA4Hz;
inline constexpr double kA4StepHz = 0.1;
inline constexpr double kDefaultInTuneCents = 5.0;
inline constexpr double kNarrowestInTuneCents = 1.0;
inline constexpr double kWidestInTuneCents = 25.0;

// What the player chooses: the pitch of A4, the instrument's key, the
// temperament, an equal one or a Scala file whose first note is
// `scaleReference` (a pitch class, C = 0), and how near a note counts as in
// tune.
struct TunerSettings {
    double a4Hz = tuning::kDefaultA4Hz;
    tuning::Transposition transposition = tuning::Transposition::concert;
    std::string scalePath;  // empty for equal temperament
    int scaleReference = 0;
    double inTuneCents = kDefaultInTuneCents;

    bool operator==(const TunerSettings&) const = default;
};

// The tuning the settings ask for. When their Scala file gives no
// temperament, the tuning is equally tempered and `scaleProblem` says why.
struct TuningLoad {
    tuning::Tuning tuning;
    std::optional<tuning::ScaleFileLoad> scaleProblem;
};
TuningLoad LoadTuning(const TunerSettings& settings);

// A4 within 400 ... 480 Hz, on the 0.1 Hz steps it is set by.
double FitA4(double hz);
// The in-tune zone within 1 ... 25 cents either way, in whole cents.
double FitInTuneCents(double cents);

}  // namespace tuner
