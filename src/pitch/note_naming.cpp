/*
 * Converts between frequencies, note numbers and note names in equal temperament around a given
 * A4. NoteNearest measures the distance from A4 in semitones, rounds it to a note and leaves the
 * remainder as cents.
 */
#include "pitch/note_naming.h"

#include <array>
#include <cmath>

#include "common/rounding.h"
#include "tuning/cents.h"
#include "tuning/note_spelling.h"

namespace pitch {

namespace {

using tuning::kCentsPerSemitone;
using tuning::kMidiA4;
constexpr int kSemitones = tuning::kPitchClasses;

}  // namespace

bool IsA4InRange(double a4Hz) {
    // A value that is not a number fails both comparisons and is refused.
    return a4Hz >= kLowestA4Hz && a4Hz <= kHighestA4Hz;
}

double NoteFrequency(int midi, double a4Hz) {
    return a4Hz * std::exp2(static_cast<double>(midi - kMidiA4) / kSemitones);
}

std::string NoteName(int midi) {
    static constexpr std::array<const char*, kSemitones> kNames = {
        "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    return std::string(kNames[static_cast<std::size_t>(tuning::PitchClassOf(midi))]) +
           std::to_string(tuning::OctaveOf(midi));
}

NearestNote NoteNearest(double hz, double a4Hz) {
    const double semitones = kSemitones * std::log2(hz / a4Hz);
    NearestNote note;
    note.midi = kMidiA4 + common::RoundEven32(semitones);
    note.name = NoteName(note.midi);
    // With A4 at 440, 450 Hz lies 0.389 semitones up, which gives note 69 and about 39 cents.
    note.cents = (semitones - (note.midi - kMidiA4)) * kCentsPerSemitone;
    return note;
}

}  // namespace pitch
