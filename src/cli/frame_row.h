#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/harmonic_count.h"
#include "main/tformmain.h"

namespace cli {

// One line of the analysis output: what the window shows for the frame at
// `offset` once it has been scrolled to.
struct FrameRow {
    std::int32_t offset = 0;
    double seconds = 0.0;
    // The pitch read-out: whole Hz, empty when no fundamental was found.
    std::string pitch;
    // harmAmp[1 ... 20] after the frame; only reported with a pitch.
    std::array<std::int32_t, common::kHarmonicCount> levels{};

    bool HasPitch() const { return !pitch.empty(); }
};

FrameRow ReadFrameRow(const workspace::TFormMain& form, std::int32_t offset);

}  // namespace cli
