#pragma once

#include <optional>
#include <string>

namespace workspace {

enum class ConfirmAnswer { Yes, No, Cancel };

// The window's modal dialogs. Each call returns when the user has answered;
// device completions and timer ticks may be handled meanwhile.
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // A message box with an OK button.
    virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
    // The overwrite question: question icon, caption "確認", buttons
    // "はい(&Y)", "いいえ(&N)", "キャンセル"; Yes is the default, Escape cancels.
    virtual ConfirmAnswer ConfirmOverwrite(const std::string& message) = 0;
    // The question before the window closes on a recording that was never
    // saved: caption "Quenmora", buttons "はい(&Y)", "いいえ(&N)", "キャンセル";
    // Yes is the default, Escape cancels.
    virtual ConfirmAnswer ConfirmSaveRecording(const std::string& message) = 0;
    // The open dialog (every sound file type first, then "wav|*.wav") and the
    // save dialog ("wav|*.wav"); nothing when cancelled.
    virtual std::optional<std::string> ChooseOpenFile() = 0;
    virtual std::optional<std::string> ChooseSaveFile() = 0;
};

}  // namespace workspace
