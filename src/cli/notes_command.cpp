/*
 * Reads the pitch contour of a sound file, cuts it into notes and writes them as MIDI or CSV.
 * FileNotes takes the format and samples from a headless workspace and the pitch rows from
 * AnalyseFile, joins the two into contour points and hands these to the segmentation. RunNotes
 * builds the whole output in memory before WriteBytes stores it, and prints the count last.
 */
#include "cli/notes_command.h"

#include <cstring>
#include <span>

#include "cli/analysis_setup.h"
#include "cli/analyze_command.h"
#include "cli/headless_workspace.h"
#include "cli/precise_walk.h"
#include "cli/program_name.h"
#include "notes/frame_level.h"
#include "notes/midi_file.h"
#include "notes/notes_csv.h"
#include "wavfile/whole_file_writer.h"

namespace cli {

namespace {

// The window's detector tells no confidence: a frame with a pitch is sure of it.
double ConfidenceOf(const FrameRow& row) {
    if (row.precise) {
        return row.precise->confidence;
    }
    return row.HasPitch() ? 1.0 : 0.0;
}

// Both formats end here. A `cause` of 0 means there is no system error to name, so a general text
// takes its place.
bool WriteBytes(const std::string& path, const void* data, std::size_t size, std::ostream& err) {
    const wavfile::WholeFileWrite written =
        wavfile::WriteWholeFile(path, std::span(static_cast<const std::uint8_t*>(data), size));
    if (written.error == wavfile::WriteError::None) {
        return true;
    }
    err << kProgramName << ": " << path << ": cannot write the notes: "
        << (written.cause != 0 ? std::strerror(written.cause) : "the file cannot be written")
        << std::endl;
    return false;
}

}  // namespace

std::optional<std::vector<notes::Note>> FileNotes(const NotesOptions& options, std::ostream& err) {
    HeadlessWorkspace workspace(err);
    if (!OpenForAnalysis(workspace, options.file, options.frameSize, options.maxFreq, err)) {
        return std::nullopt;
    }
    // The form belongs to the workspace, which therefore has to stay alive while the format and
    // samples are read.
    const workspace::TFormMain& form = workspace.Form();
    // Held as a double so that the divisions by it below keep their fractions.
    const double rate = form.waveFormat.nSamplesPerSec;
    const std::int64_t blockAlign = form.waveFormat.nBlockAlign;
    const std::vector<float> samples = PreciseSamples(options.file, form);

    // Only the settings that the two commands share are copied; the remaining fields keep the
    // defaults of AnalyzeOptions. They must match the values used for the workspace and the
    // segments, or times and levels would not fit the rows.
    AnalyzeOptions analysis;
    analysis.frameSize = options.frameSize;
    analysis.hopFrames = options.hopFrames;
    analysis.maxFreq = options.maxFreq;
    analysis.detector = options.detector;
    analysis.a4Hz = options.a4Hz;
    RowList list;
    if (AnalyseFile(options.file, analysis, list, err) != AnalysisOpening::Opened) {
        return std::nullopt;
    }
    std::vector<notes::ContourPoint> contour;
    for (const FrameRow& row : list.rows) {
        // Row offsets count bytes and the samples count sample frames. With 4 bytes to a sample
        // frame, offset 4096 is sample frame 1024.
        const std::int64_t start = row.offset / blockAlign;
        // A pitch is dated to the middle of its frame: start 1024 with a frame of 2048 at 44100 Hz
        // gives 2048 / 44100, about 0.046 s.
        const double centre = (static_cast<double>(start) + options.frameSize / 2.0) / rate;
        contour.push_back({centre, row.PitchHz(), ConfidenceOf(row),
                           notes::FrameLevelDb(samples, start, options.frameSize)});
    }
    notes::SegmentSettings segments;
    // A hop of 256 at 44100 Hz is about 0.0058 s.
    segments.hopSeconds = options.hopFrames / rate;
    segments.frameSeconds = options.frameSize / rate;
    segments.minConfidence = options.minConfidence;
    segments.a4Hz = options.a4Hz;
    return notes::SegmentNotes(contour, segments);
}

int RunNotes(const NotesOptions& options, std::ostream& out, std::ostream& err) {
    const std::optional<std::vector<notes::Note>> found = FileNotes(options, err);
    if (!found) {
        return 1;
    }
    bool written = false;
    if (options.format == NotesFormat::Midi) {
        // Tempo and pitch bend matter to the MIDI file alone; the CSV text is made without them.
        const std::vector<std::uint8_t> bytes =
            notes::MidiFileBytes(*found, {options.tempoBpm, options.pitchBend});
        written = WriteBytes(options.output, bytes.data(), bytes.size(), err);
    } else {
        const std::string text = notes::NotesCsv(*found);
        written = WriteBytes(options.output, text.data(), text.size(), err);
    }
    if (!written) {
        return 1;
    }
    // Printed only once the file is written. The flush in std::endl lets the next line see a
    // failed write.
    out << "notes: " << found->size() << std::endl;
    return out ? 0 : 1;
}

}  // namespace cli
