#include "pitch/note_naming.h"

#include <array>
#include <cmath>

#include "common/rounding.h"

namespace pitch {

namespace {

constexpr int kMidiA4 = 69;
constexpr int kSemitones = 12;
constexpr double kCentsPerSemitone = 100.0;

}  // namespace

bool IsA4InRange(double a4Hz) {
    return a4Hz >= kLowestA4Hz && a4Hz <= kHighestA4Hz;
}

double NoteFrequency(int midi, double a4Hz) {
    return a4Hz * std::exp2(static_cast<double>(midi - kMidiA4) / kSemitones);
}

std::string NoteName(int midi) {
    static constexpr std::array<const char*, kSemitones> kNames = {
        "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    const int octave = midi / kSemitones - 1;
    return std::string(kNames[static_cast<std::size_t>(midi % kSemitones)]) +
           std::to_string(octave);
}

NearestNote NoteNearest(double hz, double a4Hz) {
    const double semitones = kSemitones * std::log2(hz / a4Hz);
    NearestNote note;
    note.midi = kMidiA4 + common::RoundEven32(semitones);
    note.name = NoteName(note.midi);
    note.cents = (semitones - (note.midi - kMidiA4)) * kCentsPerSemitone;
    return note;
}

}  // namespace pitch
