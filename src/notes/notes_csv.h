#pragma once

#include <string>
#include <vector>

#include "notes/note_segments.h"

namespace notes {

// "onset_s,offset_s,note,name,pitch_hz,cents,velocity", then a line per note:
// times to the microsecond, the MIDI note and its name, the median pitch to
// 0.01 Hz, the cents off the note to 0.1, the velocity.
std::string NotesCsv(const std::vector<Note>& notes);

}  // namespace notes
