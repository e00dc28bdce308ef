#pragma once

#include <string>

#include "tuning/temperament.h"
#include "tuning/transposition.h"

namespace tuning {

inline constexpr double kDefaultA4Hz = 440.0;

// What a tuner compares a frequency with.
struct Tuning {
    double a4Hz = kDefaultA4Hz;
    Transposition transposition = Transposition::concert;
    Temperament temperament = kEqualTemperament;
};

// The note nearest a frequency in the tuning, and how far off it is.
struct NoteReading {
    int soundingMidi = 0;  // the note that sounds
    int writtenMidi = 0;   // the same note as the instrument's part writes it
    std::string name;      // of the written note: "A4", "B♭3"
    double cents = 0.0;    // above (+) or below (-) the note
    double noteHz = 0.0;   // where the note lies
};

// `hz` must be above 0 and finite.
NoteReading ReadNote(double hz, const Tuning& tuning);
// The frequency of a sounding note in the tuning.
double NoteFrequency(int midi, const Tuning& tuning);

}  // namespace tuning
