#pragma once

#include <vector>

#include "audio/simulated_sound_system.h"
#include "main/tformmain.h"
#include "support/recording_canvas.h"
#include "support/scripted_dialogs.h"

namespace testsupport {

// What the workspace's waits do on the simulated devices.
enum class Waits {
    Recorded,      // kept in `waits`, no time passes
    PassTheClock,  // the devices' clock advances by them
};

// A TFormMain on simulated devices, scripted dialogs and recording canvases,
// as it stands after start-up.
struct Workspace : audio::SimulatedSoundSystem {
    explicit Workspace(Waits waitMode = Waits::Recorded);

    // One tick of the position timer, when it runs, a period after the last.
    void Tick();

    Waits waitMode;
    ScriptedDialogs dialogs;
    views::RecordingCanvas graCanvas{561, 174};
    views::RecordingCanvas fftCanvas{561, 127};
    // The milliseconds the workspace asked to wait, when they are recorded.
    std::vector<int> waits;
    workspace::TFormMain form;
};

}  // namespace testsupport
