#pragma once

#include <cstdint>
#include <vector>

#include "notes/note_segments.h"

namespace notes {

inline constexpr int kTicksPerQuarter = 480;

struct MidiSettings {
    double tempoBpm = 120.0;  // quarters per minute; the file states it
    // Each note starts with a pitch bend to its median pitch, on the General
    // MIDI bend range of two semitones either way.
    bool pitchBend = false;
};

// A Standard MIDI File of format 0: one track on channel 1 with the tempo,
// a note on and off for each note (times at kTicksPerQuarter ticks per
// quarter) and, when asked, the bends.
std::vector<std::uint8_t> MidiFileBytes(const std::vector<Note>& notes,
                                        const MidiSettings& settings);

}  // namespace notes
