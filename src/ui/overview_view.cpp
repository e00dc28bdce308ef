/*
 * Translates mouse events into calls with a widget column, leaving their meaning to the handlers.
 * A handler that is not set is skipped.
 */
#include "ui/overview_view.h"

#include <QMouseEvent>

namespace ui {

OverviewView::OverviewView(QWidget* parent) : CanvasView(parent) {
    // Without tracking, moves arrive only while a button is held, and hovering would go unnoticed.
    setMouseTracking(true);
}

void OverviewView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onPick_) {
        onPick_(event->position().toPoint().x());
    }
}

void OverviewView::mouseMoveEvent(QMouseEvent* event) {
    const int x = event->position().toPoint().x();
    // A move event has no button of its own, so the held ones are asked for. A drag also reports
    // the hover.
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

}  // namespace ui
