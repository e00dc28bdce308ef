#pragma once

#include <functional>

#include "ui/canvas_view.h"

namespace ui {

// Shows the overview picture on a canvas the size of the widget, and passes
// on the column under the mouse: pressed or dragged with the left button,
// and hovered.
class OverviewView final : public CanvasView {
  public:
    explicit OverviewView(QWidget* parent);

    void SetOnResize(std::function<void()> handler) { SetOnRenewed(std::move(handler)); }
    void SetOnPick(std::function<void(int x)> handler) { onPick_ = std::move(handler); }
    // With -1 when the mouse leaves.
    void SetOnHover(std::function<void(int x)> handler) { onHover_ = std::move(handler); }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    std::function<void(int)> onPick_;
    std::function<void(int)> onHover_;
};

}  // namespace ui
