#pragma once

#include <QDialog>

namespace ui {

// A short help in Japanese: what the controls do, the gestures of the two
// views and the keys of the PC keyboard. It stays open beside the window.
class HelpWindow final : public QDialog {
  public:
    explicit HelpWindow(QWidget* parent);
};

}  // namespace ui
