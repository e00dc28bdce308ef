#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tuning {

inline constexpr int kPitchClasses = 12;
// MIDI numbering: 69 is A4, 60 is C4 (middle C).
inline constexpr int kMidiA4 = 69;
inline constexpr int kPitchClassA = 9;

// Pitch class 0 ... 11 (C ... B) of a note, for negative notes too.
int PitchClassOf(int midi);
// Scientific octave: C4 is middle C, and the octave goes up at each C.
int OctaveOf(int midi);

// The name of a pitch class as players read it on a tuner: the five black
// keys as C♯, E♭, F♯, A♭ and B♭.
std::string PitchClassName(int pitchClass);
// "A4", "C♯5", "B♭3".
std::string NoteName(int midi);

// A pitch class written as a letter with an optional ♯/#, ♭/b: "C", "F#",
// "B♭", "Eb" (any case of the letter); nothing for anything else.
std::optional<int> ParsePitchClass(std::string_view text);

}  // namespace tuning
