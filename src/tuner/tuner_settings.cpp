/*
 * Builds a tuning from the settings and fits single values to their steps and ranges; input that
 * can't be used leads to a fallback, equal temperament or a default value, with the reason kept
 * only for a scale file.
 */
#include "tuner/tuner_settings.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

#include "common/rounding.h"

namespace tuner {

TuningLoad LoadTuning(const TunerSettings& settings) {
    TuningLoad load{{settings.a4Hz, settings.transposition}, std::nullopt};
    if (settings.scalePath.empty()) {
        return load;
    }
    tuning::ScaleFileLoad scale =
        tuning::LoadScaleFile(settings.scalePath, settings.scaleReference);
    if (const auto* temperament = std::get_if<tuning::Temperament>(&scale)) {
        load.tuning.temperament = *temperament;
    } else {
        // On this branch the variant holds one of its two error types, and the temperament keeps
        // its equal-tempered default.
        load.scaleProblem = std::move(scale);
    }
    return load;
}

double FitA4(double hz) {
    if (!std::isfinite(hz)) {
        return tuning::kDefaultA4Hz;
    }
    // Rounds in whole steps before clamping: 441.27 Hz is about 4412.7 steps, which becomes 4413
    // and so 441.3 Hz.
    const double steps = static_cast<double>(common::RoundEven(hz / kA4StepHz));
    return std::clamp(steps * kA4StepHz, kLowestA4Hz, kHighestA4Hz);
}

double FitInTuneCents(double cents) {
    if (!std::isfinite(cents)) {
        return kDefaultInTuneCents;
    }
    return std::clamp(static_cast<double>(common::RoundEven(cents)), kNarrowestInTuneCents,
                      kWidestInTuneCents);
}

}  // namespace tuner
