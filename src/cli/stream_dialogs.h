#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "main/dialogs.h"

namespace cli {

// The workspace's message boxes as lines on an error stream, in the form
// "quenmora-cli: SUBJECT: CAPTION: TEXT", where the subject is the file the
// command is working on. Nobody is there to answer a question or pick a file,
// so every question is cancelled and every file dialog comes back empty.
class StreamDialogs final : public workspace::Dialogs {
  public:
    StreamDialogs(std::ostream& stream, std::string program);

    void SetSubject(std::string subject) { subject_ = std::move(subject); }
    // This message is not written at all.
    void LeaveOut(std::string text, std::string caption);

    void ShowMessage(const std::string& text, const std::string& caption) override;
    workspace::ConfirmAnswer ConfirmOverwrite(const std::string& message) override;
    workspace::ConfirmAnswer ConfirmSaveRecording(const std::string& message) override;
    std::optional<std::string> ChooseOpenFile() override;
    std::optional<std::string> ChooseSaveFile() override;

  private:
    std::ostream& stream_;
    std::string program_;
    std::string subject_;
    std::vector<std::pair<std::string, std::string>> leftOut_;
};

}  // namespace cli
