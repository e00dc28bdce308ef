/*
 * Builds the output line of one frame from what the workspace currently shows, and reads its pitch
 * text back as a number.
 */
#include "cli/frame_row.h"

#include <algorithm>
#include <charconv>
#include <limits>

using workspace::TFormMain;

namespace cli {

double FrameRow::PitchHz() const {
    // On text that is not a number from_chars leaves hz alone, so an empty pitch gives NaN.
    double hz = std::numeric_limits<double>::quiet_NaN();
    std::from_chars(pitch.data(), pitch.data() + pitch.size(), hz);
    return hz;
}

FrameRow ReadFrameRow(const TFormMain& form, std::int32_t offset) {
    FrameRow row;
    row.offset = offset;
    // Bytes to sample frames to seconds: offset 264600 in 16-bit stereo at 44100 Hz is 264600 / 4
    // / 44100 = 1.5.
    row.seconds =
        static_cast<double>(offset) / form.waveFormat.nBlockAlign / form.waveFormat.nSamplesPerSec;
    row.pitch = form.LbfftValue.Caption();
    std::copy(form.harmAmp.begin(), form.harmAmp.end(), row.levels.begin());
    return row;
}

}  // namespace cli
