#include "ui/overview_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "ui/ui_fonts.h"

namespace ui {

OverviewView::OverviewView(QWidget* parent)
    : QWidget(parent), canvas_(std::make_unique<QtCanvas>(1, 1, UiFont(), [this] { update(); })) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

bool OverviewView::event(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal &&
        canvas_->Image().devicePixelRatio() != devicePixelRatioF()) {
        RenewCanvas();
    }
    return QWidget::event(event);
}

void OverviewView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRect(event->rect());
    painter.drawImage(QPoint(0, 0), canvas_->Image());
}

void OverviewView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RenewCanvas();
}

void OverviewView::RenewCanvas() {
    // At the screen's own resolution, as the main window's views are drawn.
    canvas_ = std::make_unique<QtCanvas>(
        std::max(width(), 1), std::max(height(), 1), UiFont(), [this] { update(); },
        devicePixelRatioF());
    update();
    if (onResize_) {
        onResize_();
    }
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
