/*
 * Spreads each row over the columns, filling in NaN where there is no pitch, so that an index
 * keeps meaning the same frame.
 */
#include "python/readings_table.h"

#include <limits>

namespace python {

void ReadingsTable::Frame(const cli::FrameRow& row) {
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    offset.push_back(row.offset);
    seconds.push_back(row.seconds);
    // These columns keep step with the others only if the rows of a sound all carry the precise
    // part or none does.
    if (row.precise) {
        precise = true;
        confidence.push_back(row.precise->confidence);
        cents.push_back(row.HasPitch() ? row.precise->cents : kNone);
        note.push_back(row.HasPitch() ? row.precise->note : "");
    }
    if (!row.HasPitch()) {
        pitch.push_back(kNone);
        // A full row of NaN keeps the levels of frame i starting at i times kHarmonicCount.
        harmonics.insert(harmonics.end(), common::kHarmonicCount, kNone);
        return;
    }
    pitch.push_back(row.PitchHz());
    harmonics.insert(harmonics.end(), row.levels.begin(), row.levels.end());
}

}  // namespace python
