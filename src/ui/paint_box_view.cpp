/*
 * Ties a paint box model to a widget: drawing on the canvas schedules a repaint, and the repaint
 * copies the canvas image to the screen.
 */
#include "ui/paint_box_view.h"

#include <QMouseEvent>
#include <QPainter>

using workspace::MouseButton;
using workspace::PaintBox;

namespace ui {

PaintBoxView::PaintBoxView(PaintBox& model, const QFont& font, QWidget* parent)
    : QWidget(parent),
      canvas_(
          model.Width(), model.Height(), font, [this] { update(); },
          parent != nullptr ? parent->devicePixelRatioF() : 1.0) {
    // Qt then skips erasing the background, so paintEvent() must cover the exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    model.SetCanvas(&canvas_);
}

bool PaintBoxView::event(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal &&
        canvas_.Image().devicePixelRatio() != devicePixelRatioF()) {
        // Going from a ratio of 1 to 2 stretches each old pixel over four, so the handler is then
        // asked to draw the view afresh.
        canvas_.SetDevicePixelRatio(devicePixelRatioF());
        update();
        if (onFullPaint_) {
            onFullPaint_();
        }
    }
    return QWidget::event(event);
}

void PaintBoxView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shownBefore_) {
        shownBefore_ = true;
        if (onFullPaint_) {
            onFullPaint_();
        }
    }
}

void PaintBoxView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRect(event->rect());
    painter.drawImage(QPoint(0, 0), canvas_.Image());
}

void PaintBoxView::mousePressEvent(QMouseEvent* event) {
    // The base handler is not called, so the press stays accepted and does not pass on to the
    // parent widget.
    if (onMousePress_) {
        onMousePress_(*event);
    }
}

std::optional<MouseButton> MouseButtonOf(const QMouseEvent& event) {
    switch (event.button()) {
        case Qt::LeftButton:
            return MouseButton::Left;
        case Qt::RightButton:
            return MouseButton::Right;
        case Qt::MiddleButton:
            return MouseButton::Middle;
        default:
            return std::nullopt;
    }
}

}  // namespace ui
