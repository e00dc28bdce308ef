#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "main/controls.h"
#include "ui/qt_canvas.h"

class QMouseEvent;

namespace ui {

// Shows a paint box's persistent image. The image is the box's canvas, so
// whatever the handlers draw stays until they draw over it; a repaint of the
// widget only copies it. When the widget is shown for the first time, and when
// it moves to a screen of another pixel ratio, it asks for a full paint of the
// view.
class PaintBoxView final : public QWidget {
  public:
    PaintBoxView(workspace::PaintBox& model, const QFont& font, QWidget* parent);

    const QImage& Image() const { return canvas_.Image(); }

    void SetOnFullPaint(std::function<void()> handler) { onFullPaint_ = std::move(handler); }
    void SetOnMousePress(std::function<void(const QMouseEvent&)> handler) {
        onMousePress_ = std::move(handler);
    }

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QtCanvas canvas_;
    bool shownBefore_ = false;
    std::function<void()> onFullPaint_;
    std::function<void(const QMouseEvent&)> onMousePress_;
};

// The toolkit-free name of the button of a mouse event; none for the extra
// buttons, which the views do not know.
std::optional<workspace::MouseButton> MouseButtonOf(const QMouseEvent& event);

}  // namespace ui
