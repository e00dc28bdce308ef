#pragma once

#include <cstdint>
#include <functional>

#include "frames/frame_analyser.h"
#include "frames/frame_schedule.h"
#include "main/tformmain.h"

namespace cli {

using frames::FrameSchedule;

// Called after each frame, in frame order, with the workspace showing that
// frame exactly as the window would after scrolling to it.
using FrameVisitor = std::function<void(std::int32_t offset)>;

// Scrolls the workspace to every frame of the schedule, one refresh after the
// other, as a user scrolling through the sound would.
void WalkFramesOneByOne(workspace::TFormMain& form, const FrameSchedule& schedule,
                        const FrameVisitor& visit);

// The same walk with the per-frame analysis spread over `threads` threads, in
// chunks so that the readings held at any moment stay few. Only the mixer,
// the read-out and the keys are then brought up to date frame by frame, since
// each frame's effect on them depends on what the frame before left there.
// The visitor sees the workspace's controls and harmonic levels exactly as the
// walk above leaves them; the spectrum buffers and the peak table are those of
// the analysis threads, not the workspace's.
void WalkFramesInParallel(workspace::TFormMain& form, const FrameSchedule& schedule, int threads,
                          const FrameVisitor& visit);

}  // namespace cli
