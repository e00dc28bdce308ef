#include "ui/overview_view.h"

#include <QMouseEvent>
#include <QWheelEvent>

namespace ui {

OverviewView::OverviewView(QWidget* parent) : CanvasView(parent) {
    setMouseTracking(true);
}

void OverviewView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onPick_) {
        onPick_(event->position().toPoint().x());
    }
}

void OverviewView::mouseMoveEvent(QMouseEvent* event) {
    const int x = event->position().toPoint().x();
    if ((event->buttons() & Qt::LeftButton) != 0 && onPick_) {
        onPick_(x);
    }
    if (onHover_) {
        onHover_(x);
    }
}

void OverviewView::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (onHover_) {
        onHover_(-1);
    }
}

void OverviewView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier) || !onZoom_) {
        QWidget::wheelEvent(event);
        return;
    }
    event->accept();
    // A wheel's notch is 120; touchpads send parts of one.
    constexpr int kNotch = 120;
    wheelTurned_ += event->angleDelta().y();
    const int steps = wheelTurned_ / kNotch;
    if (steps != 0) {
        wheelTurned_ -= steps * kNotch;
        onZoom_(static_cast<int>(event->position().y()), steps);
    }
}

}  // namespace ui
