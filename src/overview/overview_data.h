#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "analysis/peak_table.h"
#include "common/harmonic_count.h"
#include "pitch/pitch_reading.h"

namespace overview {

// The reading of one frame: the pitch read-out (0 when no fundamental was
// found) and, with a pitch, the levels of harmonics 1 ... 20.
struct ContourPoint {
    std::int32_t offset = 0;  // byte offset of the frame
    std::int32_t pitch = 0;
    std::array<std::uint8_t, common::kHarmonicCount> levels{};

    bool Voiced() const { return pitch > 0; }
};

// The lowest and highest sample of one channel in one pixel column, as a
// fraction of full scale (-1 ... 1).
struct ColumnRange {
    float low = 0.0F;
    float high = 0.0F;
};

// Everything an overview picture shows of one sound.
struct OverviewData {
    std::int32_t dataLen = 0;
    std::int32_t blockAlign = 1;
    std::uint32_t sampleRate = 0;
    std::int32_t frameSize = 0;
    // envelope[channel][column]
    std::vector<std::vector<ColumnRange>> envelope;
    // The window's detection, sorted by offset.
    std::vector<ContourPoint> points;
    // The precise detector's path, in order of frame centre (sample frames).
    std::vector<pitch::PitchReading> precise;
    // Sample frames between two neighbouring points.
    std::int64_t hopFrames = 0;
    bool complete = false;

    std::int64_t SampleFrames() const { return dataLen / std::max(blockAlign, 1); }
    double Seconds() const {
        return sampleRate > 0 ? static_cast<double>(SampleFrames()) / sampleRate : 0.0;
    }
};

}  // namespace overview
