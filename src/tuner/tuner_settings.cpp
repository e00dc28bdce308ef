#include "tuner/tuner_settings.h"

#include <algorithm>
#include <cmath>

#include "common/rounding.h"

namespace tuner {

double FitA4(double hz) {
    if (!std::isfinite(hz)) {
        return tuning::kDefaultA4Hz;
    }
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
