/*
 * Writes a finished overview to a file as MIDI, CSV or a picture. WriteOverviewExport first makes
 * sure that the computation is complete, then builds the whole content in memory and hands it to
 * WriteText, so a failed encoding never reaches the file. The caption and filter functions supply
 * the matching menu and dialog texts.
 */
#include "ui/overview_exports.h"

#include <QCoreApplication>
#include <cstring>
#include <memory>
#include <span>

#include "notes/midi_file.h"
#include "notes/notes_csv.h"
#include "overview/overview_exports.h"
#include "pitch/note_naming.h"
#include "ui/png_picture.h"
#include "views/svg_picture.h"
#include "wavfile/mono_samples.h"
#include "wavfile/whole_file_writer.h"

namespace ui {

namespace {

// Serves binary content as well as text: the length comes from size(), so zero bytes inside the
// string are written too. `error` is set only on failure.
bool WriteText(const std::string& path, const std::string& text, std::string& error) {
    const wavfile::WholeFileWrite written = wavfile::WriteWholeFile(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (written.error == wavfile::WriteError::None) {
        return true;
    }
    // A non-zero cause is read as an errno value; zero means that the system gave no reason, so a
    // general sentence stands in.
    error = written.cause != 0 ? std::strerror(written.cause) : "the file cannot be written";
    return false;
}

// Shared by the MIDI and CSV exports, so both hold the same notes. The samples are mixed to mono
// anew on each call, since the notes need them beside the contour.
std::vector<notes::Note> NotesOf(const overview::OverviewData& data,
                                 const workspace::SoundSnapshot& sound) {
    const std::vector<float> mono =
        wavfile::MonoSamples(sound.Bytes(), sound.format.nChannels, sound.format.wBitsPerSample);
    return overview::ContourNotes(data, mono, pitch::kDefaultA4Hz);
}

bool EndsWith(const std::string& path, const std::string& end) {
    // For a path of 1 byte and an end of 4 the unsigned subtraction below would wrap round, and
    // substr would throw.
    if (path.size() < end.size()) {
        return false;
    }
    return QString::fromStdString(path.substr(path.size() - end.size()))
               .compare(QString::fromStdString(end), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Translated on each call, so the language is the one installed by then. The caption also serves
// as the title of the save dialog.
QString ExportCaption(OverviewExport what) {
    switch (what) {
        case OverviewExport::NotesMidi:
            return QCoreApplication::translate("OverviewExports",
                                               "音符を MIDI ファイルに書き出す…");
        case OverviewExport::NotesCsv:
            return QCoreApplication::translate("OverviewExports", "音符を CSV に書き出す…");
        case OverviewExport::ContourCsv:
            return QCoreApplication::translate("OverviewExports", "ピッチ曲線を CSV に書き出す…");
        case OverviewExport::Picture:
            return QCoreApplication::translate("OverviewExports", "画像を書き出す (PNG/SVG)…");
    }
    // Reached only by a value outside the enumeration, as each enumerator returns above.
    return {};
}

QString ExportFilter(OverviewExport what) {
    switch (what) {
        case OverviewExport::NotesMidi:
            return QCoreApplication::translate("OverviewExports", "MIDI ファイル (*.mid *.midi)");
        case OverviewExport::NotesCsv:
        case OverviewExport::ContourCsv:
            return QCoreApplication::translate("OverviewExports", "CSV ファイル (*.csv)");
        case OverviewExport::Picture:
            // Two semicolons separate the filters of the dialog. The filter picked there is not
            // passed on; the name of the file decides between PNG and SVG.
            return QCoreApplication::translate("OverviewExports",
                                               "PNG 画像 (*.png);;SVG 画像 (*.svg)");
    }
    return {};
}

bool WriteOverviewExport(OverviewExport what, const overview::OverviewModel& model,
                         const workspace::SoundSnapshot& sound, int width, int height,
                         const std::string& path, std::string& error) {
    const std::shared_ptr<const overview::OverviewData> data = model.Data();
    // The data may be null before anything is computed, or partial while the computation runs;
    // neither is written.
    if (!data || !data->complete) {
        error = QCoreApplication::translate("OverviewExports", "全体の計算がまだ終わっていません")
                    .toStdString();
        return false;
    }
    switch (what) {
        case OverviewExport::NotesMidi: {
            const std::vector<std::uint8_t> bytes = notes::MidiFileBytes(NotesOf(*data, sound), {});
            // The string is only a carrier for the MIDI bytes, which may contain zeros.
            return WriteText(path, std::string(bytes.begin(), bytes.end()), error);
        }
        case OverviewExport::NotesCsv:
            return WriteText(path, notes::NotesCsv(NotesOf(*data, sound)), error);
        case OverviewExport::ContourCsv:
            return WriteText(path, overview::ContourCsv(*data), error);
        case OverviewExport::Picture: {
            // "take.SVG" gives an SVG picture; "take.png" and a name without an extension both
            // give PNG.
            const std::unique_ptr<views::Picture> picture =
                EndsWith(path, ".svg") ? std::make_unique<views::SvgPicture>(width, height)
                                       : MakePngPicture(width, height);
            // A single pane covers the whole picture, and the model draws on it with the same call
            // as for the window's canvas.
            model.Draw(picture->AddPane(0, 0, width, height));
            std::string bytes;
            // When Encode fails, its own reason stays in `error` and the file is not touched.
            return picture->Encode(bytes, error) && WriteText(path, bytes, error);
        }
    }
    return false;
}

}  // namespace ui
