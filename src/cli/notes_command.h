#pragma once

#include <optional>
#include <ostream>
#include <vector>

#include "cli/notes_options.h"
#include "notes/note_segments.h"

namespace cli {

// The notes of a file's pitch contour, read by the detector of the options
// as `analyze` reads it, with the frame levels of the file's samples.
// Nothing, with the reason told on `err`, when the file cannot be read or
// analysed.
std::optional<std::vector<notes::Note>> FileNotes(const NotesOptions& options, std::ostream& err);

// Writes the notes of the file to the output as a MIDI file or a CSV file and
// prints how many there are on `out`. Returns the exit status: 0, or 1 when
// the file could not be read, analysed or written.
int RunNotes(const NotesOptions& options, std::ostream& out, std::ostream& err);

}  // namespace cli
