#pragma once

#include <ostream>

#include "audio/completion_queue.h"
#include "audio/simulated_clock.h"
#include "audio/simulated_input_device.h"
#include "audio/simulated_output_device.h"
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

    TFormMain& form() { return form_; }
    StreamDialogs& dialogs() { return dialogs_; }

  private:
    StreamDialogs dialogs_;
    audio::SimulatedClock clock_;
    audio::CompletionQueue completions_;
    audio::SimulatedOutputDevice output_{clock_, completions_};
    audio::SimulatedInputDevice input_{clock_, completions_};
    // The surfaces outlive the workspace, which may still draw while it shuts down.
    views::NullCanvas waveCanvas_;
    views::NullCanvas spectrumCanvas_;
    TFormMain form_;
};

}  // namespace cli
