#pragma once

#include <string>

namespace pitch {

// The reference A4 the notes are tuned against, and the range a user may set.
inline constexpr double kDefaultA4Hz = 440.0;
inline constexpr double kLowestA4Hz = 400.0;
inline constexpr double kHighestA4Hz = 480.0;

bool IsA4InRange(double a4Hz);

// The equal-tempered note nearest a frequency.
struct NearestNote {
    int midi = 0;        // 69 is A4
    std::string name;    // "A4", "C#3"
    double cents = 0.0;  // how far the frequency lies above (+) or below (-) the note
};

// `hz` must be positive and finite.
NearestNote NoteNearest(double hz, double a4Hz = kDefaultA4Hz);
double NoteFrequency(int midi, double a4Hz = kDefaultA4Hz);
// Scientific pitch notation with sharps: 60 is "C4"; `midi` is 0 or more.
std::string NoteName(int midi);

}  // namespace pitch
