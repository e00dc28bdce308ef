#include "overview/pitch_scale.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/rounding.h"

namespace overview {

namespace {

constexpr int kMidiA4 = 69;
constexpr double kHzA4 = 440.0;
constexpr int kSemitones = 12;
constexpr double kCentsPerSemitone = 100.0;

}  // namespace

double NoteFrequency(int midi) {
    return kHzA4 * std::exp2(static_cast<double>(midi - kMidiA4) / kSemitones);
}

std::string NoteName(int midi) {
    static constexpr std::array<const char*, kSemitones> kNames = {
        "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    const int octave = midi / kSemitones - 1;
    return std::string(kNames[static_cast<std::size_t>(midi % kSemitones)]) +
           std::to_string(octave);
}

NearestNote NoteNearest(double hz) {
    const double semitones = kSemitones * std::log2(hz / kHzA4);
    NearestNote note;
    note.midi = kMidiA4 + common::RoundEven32(semitones);
    note.name = NoteName(note.midi);
    note.cents = (semitones - (note.midi - kMidiA4)) * kCentsPerSemitone;
    return note;
}

double PitchScale::Y(double hz) const {
    const double fraction = std::log(high / hz) / std::log(high / low);
    return top + fraction * (bottom - top);
}

double PitchScale::Hz(double y) const {
    const double fraction = (y - top) / std::max(bottom - top, 1);
    return high / std::pow(high / low, fraction);
}

}  // namespace overview
