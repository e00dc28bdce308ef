/*
 * Keeps the picture in an off-screen canvas, which painting only copies to the widget. A new size
 * or pixel ratio replaces the canvas, and its content has to be drawn again.
 */
#include "ui/canvas_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "ui/ui_fonts.h"

namespace ui {

CanvasView::CanvasView(QWidget* parent)
    : QWidget(parent), canvas_(std::make_unique<QtCanvas>(1, 1, UiFont(), [this] { update(); })) {
    // Qt then skips erasing the background, so the image has to cover the widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool CanvasView::event(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal &&
        canvas_->Image().devicePixelRatio() != devicePixelRatioF()) {
        RenewCanvas();
    }
    return QWidget::event(event);
}

void CanvasView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRect(event->rect());
    painter.drawImage(QPoint(0, 0), canvas_->Image());
}

void CanvasView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RenewCanvas();
}

void CanvasView::RenewCanvas() {
    // References taken earlier from Canvas() or Image() end here. The minimum of 1 avoids an empty
    // image for a widget without width or height.
    canvas_ = std::make_unique<QtCanvas>(
        std::max(width(), 1), std::max(height(), 1), UiFont(), [this] { update(); },
        devicePixelRatioF());
    update();
    // Runs after the swap, so the handler draws on the new canvas.
    if (onRenewed_) {
        onRenewed_();
    }
}

}  // namespace ui
