#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "cli/frame_row.h"
#include "frames/frame_schedule.h"
#include "main/tformmain.h"

namespace cli {

// The sound in the workspace for the precise detector, one channel: the
// file's own samples as floats where libsndfile reads the file into the same
// sound frame for frame, else the workspace's 8- or 16-bit copy.
std::vector<float> PreciseSamples(const std::string& file, const workspace::TFormMain& form);

// Reads every frame of the schedule with the precise detector over the whole
// sound and gives each row in frame order. A frame's reading is that of its
// centre; notes are named against `a4Hz`.
void WalkPreciseFrames(const workspace::TFormMain& form, std::span<const float> samples,
                       const frames::FrameSchedule& schedule, std::int32_t frameSize, double a4Hz,
                       const std::function<void(const FrameRow&)>& visit);

}  // namespace cli
