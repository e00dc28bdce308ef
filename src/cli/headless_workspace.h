#pragma once

#include <ostream>

#include "audio/simulated_sound_system.h"
#include "cli/stream_dialogs.h"
#include "main/tformmain.h"
#include "views/null_canvas.h"

namespace cli {

// The window's workspace without a window, as it stands after start-up. The
// sound devices are simulated on a clock that never moves, so a tone that the
// workspace "plays" is harmless; the views draw on surfaces that keep nothing;
// the messages go to `messages`.
class HeadlessWorkspace {
  public:
    explicit HeadlessWorkspace(std::ostream& messages);
    HeadlessWorkspace(const HeadlessWorkspace&) = delete;
    HeadlessWorkspace& operator=(const HeadlessWorkspace&) = delete;

    workspace::TFormMain& Form() { return form_; }
    StreamDialogs& Dialogs() { return dialogs_; }

  private:
    StreamDialogs dialogs_;
    audio::SimulatedSoundSystem sound_;
    // The surfaces outlive the workspace, which may still draw while it shuts down.
    views::NullCanvas waveCanvas_;
    views::NullCanvas spectrumCanvas_;
    workspace::TFormMain form_;
};

}  // namespace cli
