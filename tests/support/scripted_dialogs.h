#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "main/dialogs.h"

namespace testsupport {

// Dialogs that remember every message and question and answer from queues the
// test fills; an empty answer queue means the user cancelled. Like real modal
// boxes they may run the message loop while they wait: the hooks deliver
// whatever the window would receive meanwhile (device completions, timer
// ticks) before the box returns.
class ScriptedDialogs : public workspace::Dialogs {
  public:
    struct Message {
        std::string text;
        std::string caption;
        bool operator==(const Message&) const = default;
    };

    void ShowMessage(const std::string& text, const std::string& caption) override;
    workspace::ConfirmAnswer ConfirmOverwrite(const std::string& message) override;
    workspace::ConfirmAnswer ConfirmSaveRecording(const std::string& message) override;
    std::optional<std::string> ChooseOpenFile() override;
    std::optional<std::string> ChooseSaveFile() override;

    std::vector<Message> messages;
    std::vector<std::string> questions;
    std::deque<std::string> openAnswers;
    std::deque<std::string> saveAnswers;
    std::deque<workspace::ConfirmAnswer> confirmAnswers;
    // Runs while a message box is open.
    std::function<void()> whileMessageOpen;
    // Runs while any box is open, a message, a question or a file dialog.
    std::function<void()> whileOpen;

  private:
    void RunLoop(bool messageBox);
    int depth_ = 0;
};

}  // namespace testsupport
