#pragma once

#include <QFrame>
#include <functional>

#include "main/controls.h"

namespace ui {

// One key of the on-screen keyboard (the model is spelled ::Panel, since QFrame
// has a Panel of its own): a panel with a raised one-pixel bevel in
// the colour of its model. A left click (press and release on the key) calls
// the click handler.
class KeyPanel final : public QFrame {
  public:
    KeyPanel(workspace::Panel& model, std::function<void()> onClick, QWidget* parent);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void Mirror();

    workspace::Panel& model_;
    std::function<void()> onClick_;
    bool pressed_ = false;
};

}  // namespace ui
