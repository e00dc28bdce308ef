#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "ui/qt_canvas.h"

namespace ui {

// Shows the overview picture on a canvas the size of the widget, and passes
// on the column under the mouse: pressed or dragged with the left button,
// and hovered.
class OverviewView final : public QWidget {
  public:
    explicit OverviewView(QWidget* parent);

    views::Canvas& Canvas() { return *canvas_; }
    const QImage& Image() const { return canvas_->Image(); }

    void SetOnResize(std::function<void()> handler) { onResize_ = std::move(handler); }
    void SetOnPick(std::function<void(int x)> handler) { onPick_ = std::move(handler); }
    // With -1 when the mouse leaves.
    void SetOnHover(std::function<void(int x)> handler) { onHover_ = std::move(handler); }
    // The wheel turned with Ctrl held at row `y`: steps away from the user
    // (zoom in) count above 0.
    void SetOnZoom(std::function<void(int y, int steps)> handler) { onZoom_ = std::move(handler); }

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    // A canvas of the widget's size; the picture is then drawn anew on it.
    void RenewCanvas();

    std::unique_ptr<QtCanvas> canvas_;
    std::function<void()> onResize_;
    std::function<void(int)> onPick_;
    std::function<void(int)> onHover_;
    std::function<void(int, int)> onZoom_;
    // Eighths of a degree turned, not yet a whole step.
    int wheelTurned_ = 0;
};

}  // namespace ui
