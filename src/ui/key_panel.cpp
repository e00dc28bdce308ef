/*
 * Draws one key in the colour of its model and turns a completed left click into a call of the
 * handler. Mirror copies the colour once at construction and again whenever the model notifies its
 * observer.
 */
#include "ui/key_panel.h"

#include <QMouseEvent>
#include <QPalette>

#include "ui/qt_colour.h"

namespace ui {

KeyPanel::KeyPanel(workspace::Panel& model, std::function<void()> onClick, QWidget* parent)
    : QFrame(parent), model_(model), onClick_(std::move(onClick)) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    // Without this a child widget does not paint its palette's Window colour.
    setAutoFillBackground(true);
    Mirror();
    model_.SetObserver([this] { Mirror(); });
}

void KeyPanel::Mirror() {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ToQColor(model_.Colour()));
    setPalette(colours);
}

void KeyPanel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void KeyPanel::mouseReleaseEvent(QMouseEvent* event) {
    // The release reaches this widget even outside its area, so dragging off the key before
    // letting go cancels the click.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) {
        onClick_();
    }
}

}  // namespace ui
