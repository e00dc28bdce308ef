#pragma once

#include <functional>

#include "main/controls.h"

class QFont;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QString;
class QTimer;

namespace ui {

// Shows a caption in `font`, narrowed if needed to fit the label's width.
void ShowCaption(QLabel& label, const QFont& font, const QString& caption);

// Each binding shows the model's state in the widget at once and again after
// every change of the model, with the widget's signals blocked while it
// mirrors. The widget must outlive the binding's use, which holds as long as
// the models' owner is destroyed before the widgets.

// Captions are narrowed where needed to fit the widget's width (see
// FittedFont), starting each time from the font the widget had when bound.
void BindLabel(workspace::Label& model, QLabel& label);
// Caption and visibility; a click runs `onClick`.
void BindButton(workspace::Button& model, QPushButton& button, std::function<void()> onClick);
// Range, position, small and large change. A user scroll proposes the new
// thumb position through ScrollBar::UserScroll, and the bar then shows the
// position the handler left.
void BindScrollBar(workspace::ScrollBar& model, QScrollBar& bar);
// The items of a radio group, in order; choosing one sets the model's index.
void BindRadioGroup(workspace::RadioGroup& model, QRadioButton& first, QRadioButton& second);
// Runs `onTick` every interval while the model is enabled.
void BindTimer(workspace::Timer& model, QTimer& timer, std::function<void()> onTick);

}  // namespace ui
