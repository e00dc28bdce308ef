#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/harmonic_count.h"
#include "main/tformmain.h"

namespace cli {

// What the precise detector adds to a line: its confidence, and with a pitch
// the nearest note and how far off it the pitch lies.
struct PreciseFields {
    double confidence = 0.0;
    std::string note;
    double cents = 0.0;
};

// One line of the analysis output: what the window shows for the frame at
// `offset` once it has been scrolled to, or what the precise detector reads
// in it.
struct FrameRow {
    std::int32_t offset = 0;
    double seconds = 0.0;
    // The pitch read-out: whole Hz from the window's detector, Hz to two
    // decimals from the precise one; empty when no fundamental was found.
    std::string pitch;
    // harmAmp[1 ... 20] after the frame, or the precise detector's levels;
    // only reported with a pitch.
    std::array<std::int32_t, common::kHarmonicCount> levels{};
    std::optional<PreciseFields> precise;

    bool HasPitch() const { return !pitch.empty(); }
    // The pitch as the line shows it, as a number; NaN without one.
    double PitchHz() const;
};

FrameRow ReadFrameRow(const workspace::TFormMain& form, std::int32_t offset);

}  // namespace cli
