/*
 * Writes notes as comma-separated text, one row each in the given order; an empty list yields the
 * heading row alone.
 */
#include "notes/notes_csv.h"

#include <cmath>
#include <cstdio>

namespace notes {

std::string NotesCsv(const std::vector<Note>& notes) {
    std::string text = "onset_s,offset_s,note,name,pitch_hz,cents,velocity\n";
    for (const Note& note : notes) {
        // Never "-0.0" for a note right on its pitch.
        const double cents = std::abs(note.cents) < 0.05 ? 0.0 : note.cents;
        char line[160];
        // The size passed keeps a long name from writing past the buffer.
        std::snprintf(line, sizeof line, "%.6f,%.6f,%d,%s,%.2f,%.1f,%d\n", note.onset, note.offset,
                      note.midi, note.name.c_str(), note.hz, cents, note.velocity);
        text += line;
    }
    return text;
}

}  // namespace notes
