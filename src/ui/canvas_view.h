#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "ui/qt_canvas.h"

namespace ui {

// A picture drawn on a canvas the size of the widget, at the screen's own
// resolution. When the size or the screen's pixel ratio changes, the canvas
// is made anew, holding nothing, and the handler is asked to draw on it.
class CanvasView : public QWidget {
  public:
    explicit CanvasView(QWidget* parent);

    views::Canvas& Canvas() { return *canvas_; }
    const QImage& Image() const { return canvas_->Image(); }

    void SetOnRenewed(std::function<void()> handler) { onRenewed_ = std::move(handler); }

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void RenewCanvas();

    std::unique_ptr<QtCanvas> canvas_;
    std::function<void()> onRenewed_;
};

}  // namespace ui
