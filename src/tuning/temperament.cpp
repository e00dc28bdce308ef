/*
 * Turns a scale into offsets from equal temperament by pitch class. LoadScaleFile chains reading
 * and conversion and passes on the error of whichever step fails, so a caller learns from the
 * variant's type which it was.
 */
#include "tuning/temperament.h"

#include <cmath>

#include "tuning/cents.h"

namespace tuning {

namespace {

// How near 1200 cents the last note must be: 2/1 written in cents, rounded.
constexpr double kOctaveTolerance = 0.01;

}  // namespace

TemperamentBuild TemperamentOf(const ScalaScale& scale, int reference) {
    // Comes first because back() and the indexing below need the twelve notes.
    if (scale.cents.size() != kPitchClasses) {
        return TemperamentError{TemperamentProblem::notTwelveNotes, 0};
    }
    if (std::abs(scale.cents.back() - kCentsPerOctave) > kOctaveTolerance) {
        return TemperamentError{TemperamentProblem::notOctave, kPitchClasses};
    }
    Temperament temperament;
    // Step 12 repeats the reference an octave up, so it is not stored; the reference itself keeps
    // offset 0.
    for (int step = 1; step < kPitchClasses; ++step) {
        const double offset =
            scale.cents[static_cast<std::size_t>(step - 1)] - kCentsPerSemitone * step;
        if (std::abs(offset) >= kCentsPerSemitone) {
            return TemperamentError{TemperamentProblem::outOfPlace, step};
        }
        // With reference 2 (D), step 4 at 386.31 cents stores -13.69 under pitch class 6, F♯.
        temperament.centsFromEqual[static_cast<std::size_t>(PitchClassOf(reference + step))] =
            offset;
    }
    return temperament;
}

ScaleFileLoad LoadScaleFile(const std::string& path, int reference) {
    const ScalaParse parse = ReadScalaFile(path);
    if (!parse.scale) {
        return parse.error;
    }
    const TemperamentBuild build = TemperamentOf(*parse.scale, reference);
    if (const auto* error = std::get_if<TemperamentError>(&build)) {
        return *error;
    }
    return std::get<Temperament>(build);
}

}  // namespace tuning
