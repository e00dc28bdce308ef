/*
 * Builds two arrow buttons and turns each click, repeats included, into a call of one handler.
 */
#include "ui/up_down_pair.h"

#include <QHBoxLayout>
#include <QToolButton>

using workspace::UpDownButton;

namespace ui {

namespace {

QToolButton* ArrowButton(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // A click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    // The buttons' own size hints are ignored, so they share whatever size the pair is given, and
    // its owner has to provide one.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return button;
}

}  // namespace

UpDownPair::UpDownPair(std::function<void(UpDownButton)> onClick, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QToolButton* previous = ArrowButton(Qt::LeftArrow, this);
    QToolButton* next = ArrowButton(Qt::RightArrow, this);
    layout->addWidget(previous);
    layout->addWidget(next);
    connect(previous, &QToolButton::clicked, this, [onClick] { onClick(UpDownButton::btPrev); });
    connect(next, &QToolButton::clicked, this, [onClick] { onClick(UpDownButton::btNext); });
}

}  // namespace ui
