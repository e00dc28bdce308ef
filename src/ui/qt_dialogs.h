#pragma once

#include <QCoreApplication>
#include <optional>
#include <string>

#include "main/dialogs.h"

class QWidget;

namespace ui {

// The window's dialogs as Qt dialogs, modal to the window they are given.
// Each runs its own event loop, so device completions and timer ticks are
// still handled while it waits. Names go in and out in the file system's
// encoding.
class QtDialogs final : public workspace::Dialogs {
    Q_DECLARE_TR_FUNCTIONS(QtDialogs)

  public:
    // The dialogs centre on this window; none before it exists.
    void SetParentWindow(QWidget* window) { parent_ = window; }

    void ShowMessage(const std::string& text, const std::string& caption) override;
    workspace::ConfirmAnswer ConfirmOverwrite(const std::string& message) override;
    workspace::ConfirmAnswer ConfirmSaveRecording(const std::string& message) override;
    std::optional<std::string> ChooseOpenFile() override;
    std::optional<std::string> ChooseSaveFile() override;

  private:
    QWidget* parent_ = nullptr;
};

}  // namespace ui
