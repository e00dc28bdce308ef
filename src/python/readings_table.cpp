#include "python/readings_table.h"

#include <charconv>
#include <limits>

namespace python {

void ReadingsTable::Frame(const cli::FrameRow& row) {
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    offset.push_back(row.offset);
    seconds.push_back(row.seconds);
    if (!row.HasPitch()) {
        pitch.push_back(kNone);
        harmonics.insert(harmonics.end(), common::kHarmonicCount, kNone);
        return;
    }
    // The read-out shows whole Hz.
    std::int32_t hz = 0;
    std::from_chars(row.pitch.data(), row.pitch.data() + row.pitch.size(), hz);
    pitch.push_back(hz);
    harmonics.insert(harmonics.end(), row.levels.begin(), row.levels.end());
}

}  // namespace python
