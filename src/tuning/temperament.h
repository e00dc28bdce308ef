#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>

#include "tuning/note_spelling.h"
#include "tuning/scala_scale.h"

namespace tuning {

// How far each of the twelve notes lies from its place in equal temperament,
// in cents, by pitch class (C ... B). Only the differences count: the tuning's
// A4 stays where the player set it, and the other notes lie around it.
struct Temperament {
    std::array<double, kPitchClasses> centsFromEqual{};
};

inline constexpr Temperament kEqualTemperament{};

enum class TemperamentProblem {
    notTwelveNotes,  // the scale does not have twelve notes
    notOctave,       // its last note is not the octave (2/1)
    outOfPlace,      // a note lies 100 cents or more from its equal-tempered place
};

struct TemperamentError {
    TemperamentProblem problem = TemperamentProblem::notTwelveNotes;
    int note = 0;  // the note of the scale (1 ... 12) that is to blame
};

using TemperamentBuild = std::variant<Temperament, TemperamentError>;

// The temperament of a Scala scale whose first note (1/1) is `reference`, a
// pitch class. Only a scale of twelve notes repeating at the octave names the
// notes of a keyboard, each near its own place.
TemperamentBuild TemperamentOf(const ScalaScale& scale, int reference);

using ScaleFileLoad = std::variant<Temperament, ScalaError, TemperamentError>;

// The temperament of the Scala file at `path` on the pitch class `reference`.
ScaleFileLoad LoadScaleFile(const std::string& path, int reference);

}  // namespace tuning
