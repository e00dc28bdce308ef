#pragma once

#include <QString>
#include <string>

#include "main/sound_snapshot.h"
#include "overview/overview_model.h"

namespace ui {

// What the overview window writes to a file.
enum class OverviewExport {
    NotesMidi,   // the notes of the contour as a Standard MIDI File
    NotesCsv,    // the same notes as CSV
    ContourCsv,  // every frame of the contour as CSV
    Picture,     // the picture as PNG, or SVG for a name ending in .svg
};

// The caption of its menu item and the filter of its save dialog.
QString ExportCaption(OverviewExport what);
QString ExportFilter(OverviewExport what);

// Writes what the overview computed of the workspace's sound (the picture at
// `width` x `height`). False, with the reason in `error`, when there is
// nothing complete to write or the file cannot be written.
bool WriteOverviewExport(OverviewExport what, const overview::OverviewModel& model,
                         const workspace::SoundSnapshot& sound, int width, int height,
                         const std::string& path, std::string& error);

}  // namespace ui
