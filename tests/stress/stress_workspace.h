#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "audio/simulated_sound_system.h"
#include "main/dialogs.h"
#include "main/tformmain.h"
#include "views/recording_canvas.h"

// Dialogs whose boxes, like real modal boxes, run the message loop while they
// wait: the hook may deliver device completions and timer ticks before the
// box returns. Answers come from queues; an empty queue means Cancel.
class ReentrantDialogs : public Dialogs {
  public:
    void showMessage(const std::string& text, const std::string& caption) override;
    ConfirmAnswer confirmOverwrite(const std::string& message) override;
    ConfirmAnswer confirmSaveRecording(const std::string& message) override;
    std::optional<std::string> chooseOpenFile() override;
    std::optional<std::string> chooseSaveFile() override;

    std::function<void()> whileOpen;
    std::deque<std::string> openAnswers;
    std::deque<std::string> saveAnswers;
    std::deque<ConfirmAnswer> confirmAnswers;
    struct Message {
        std::string text;
        std::string caption;
        bool operator==(const Message&) const = default;
    };
    std::vector<Message> messages;

  private:
    void runLoop();
    int depth_ = 0;
};

// A TFormMain on the simulated devices, as it stands after start-up, with
// re-entrant dialogs.
struct StressWorkspace : audio::SimulatedSoundSystem {
    StressWorkspace();

    // One tick of the position timer, when it runs, a period after the last.
    void tick();

    ReentrantDialogs dialogs;
    views::RecordingCanvas graCanvas{561, 174};
    views::RecordingCanvas fftCanvas{561, 127};
    TFormMain form;
};
