#pragma once

#include <string>

namespace overview {

// The equal-tempered note nearest a frequency, with A4 at 440 Hz.
struct NearestNote {
    int midi = 0;        // 69 is A4
    std::string name;    // "A4", "C#3"
    double cents = 0.0;  // how far the frequency lies above (+) or below (-) the note
};

NearestNote NoteNearest(double hz);
double NoteFrequency(int midi);
std::string NoteName(int midi);

// A logarithmic axis: `low` Hz at the bottom (y = bottom), `high` Hz at the top.
struct PitchScale {
    double low = 55.0;
    double high = 2000.0;
    int top = 0;
    int bottom = 0;

    double Y(double hz) const;
    // The frequency at row `y`.
    double Hz(double y) const;
};

}  // namespace overview
