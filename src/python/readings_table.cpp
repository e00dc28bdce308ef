#include "python/readings_table.h"

#include <charconv>
#include <limits>

namespace python {

void ReadingsTable::Frame(const cli::FrameRow& row) {
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    offset.push_back(row.offset);
    seconds.push_back(row.seconds);
    if (row.precise) {
        precise = true;
        confidence.push_back(row.precise->confidence);
        cents.push_back(row.HasPitch() ? row.precise->cents : kNone);
        note.push_back(row.HasPitch() ? row.precise->note : "");
    }
    if (!row.HasPitch()) {
        pitch.push_back(kNone);
        harmonics.insert(harmonics.end(), common::kHarmonicCount, kNone);
        return;
    }
    double hz = 0.0;
    std::from_chars(row.pitch.data(), row.pitch.data() + row.pitch.size(), hz);
    pitch.push_back(hz);
    harmonics.insert(harmonics.end(), row.levels.begin(), row.levels.end());
}

}  // namespace python
