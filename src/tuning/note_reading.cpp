/*
 * Measures a frequency against a tuning. ReadNote guesses a note as if the tuning were
 * equal-tempered, then has NoteFrequency place that note and its two neighbours and keeps the
 * closest. Transposition enters last and changes only the written number and the name, not the
 * cents.
 */
#include "tuning/note_reading.h"

#include <cmath>

#include "common/rounding.h"
#include "tuning/cents.h"

namespace tuning {

namespace {

double CentsFromEqual(int midi, const Temperament& temperament) {
    return temperament.centsFromEqual[static_cast<std::size_t>(PitchClassOf(midi))];
}

}  // namespace

double NoteFrequency(int midi, const Tuning& tuning) {
    // Taking away A's own offset keeps A4 exactly at a4Hz. With A at -10 and C at +2, C4 (60) lies
    // at -900 + 2 + 10 = -888 cents from A4.
    const double cents = kCentsPerSemitone * (midi - kMidiA4) +
                         CentsFromEqual(midi, tuning.temperament) -
                         CentsFromEqual(kMidiA4, tuning.temperament);
    return CentsAbove(tuning.a4Hz, cents);
}

NoteReading ReadNote(double hz, const Tuning& tuning) {
    // A temperament moves a note less than a semitone, so the nearest note is
    // one of the equal-tempered neighbours of the frequency.
    const int equalNearest =
        kMidiA4 +
        static_cast<int>(common::RoundEven(CentsBetween(hz, tuning.a4Hz) / kCentsPerSemitone));
    NoteReading reading;
    double bestDistance = INFINITY;
    for (int midi = equalNearest - 1; midi <= equalNearest + 1; ++midi) {
        const double noteHz = NoteFrequency(midi, tuning);
        const double cents = CentsBetween(hz, noteHz);
        // The comparison is strict, so on an exact tie the lower note stays.
        if (std::abs(cents) < bestDistance) {
            bestDistance = std::abs(cents);
            reading.soundingMidi = midi;
            reading.cents = cents;
            reading.noteHz = noteHz;
        }
    }
    reading.writtenMidi = reading.soundingMidi + WrittenAbove(tuning.transposition);
    reading.name = NoteName(reading.writtenMidi);
    return reading;
}

}  // namespace tuning
