#include "ui/control_mirrors.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QString>
#include <QTimer>

#include "ui/fitted_font.h"
#include "ui/translated_text.h"

using workspace::Button;
using workspace::Control;
using workspace::Label;
using workspace::RadioGroup;
using workspace::ScrollBar;
using workspace::Timer;

namespace ui {

namespace {

// What a push button's bevel and margins take from its width.
constexpr int kButtonPadding = 8;

// Sets the observer and shows the current state once.
void Observe(Control& model, std::function<void()> mirror) {
    mirror();
    model.SetObserver(std::move(mirror));
}

}  // namespace

void ShowCaption(QLabel& label, const QFont& font, const QString& caption) {
    label.setFont(FittedFont(font, caption, label.width()));
    label.setText(caption);
}

void BindLabel(Label& model, QLabel& label) {
    Observe(model, [&model, &label, font = label.font()] {
        ShowCaption(label, font, TranslatedText(model.Caption()));
    });
}

void BindButton(Button& model, QPushButton& button, std::function<void()> onClick) {
    Observe(model, [&model, &button, font = button.font()] {
        const QSignalBlocker blocker(button);
        const QString caption = TranslatedText(model.Caption());
        button.setFont(FittedFont(font, caption, button.width() - kButtonPadding));
        button.setText(caption);
        button.setVisible(model.Visible());
    });
    QObject::connect(&button, &QPushButton::clicked, &button, std::move(onClick));
}

void BindScrollBar(ScrollBar& model, QScrollBar& bar) {
    Observe(model, [&model, &bar] {
        const QSignalBlocker blocker(bar);
        bar.setRange(model.Min(), model.Max());
        bar.setSingleStep(model.SmallChange());
        bar.setPageStep(model.LargeChange());
        bar.setValue(model.Position());
    });
    // When this fires the slider position already holds the proposed thumb
    // position and the value does not yet; the value then follows the slider
    // position that the handler's outcome leaves here.
    QObject::connect(&bar, &QAbstractSlider::actionTriggered, &bar, [&model, &bar](int) {
        model.UserScroll(bar.sliderPosition());
        bar.setSliderPosition(model.Position());
    });
}

void BindRadioGroup(RadioGroup& model, QRadioButton& first, QRadioButton& second) {
    Observe(model, [&model, &first, &second] {
        const QSignalBlocker firstBlocker(first);
        const QSignalBlocker secondBlocker(second);
        first.setChecked(model.ItemIndex() == 0);
        second.setChecked(model.ItemIndex() == 1);
    });
    auto choose = [&model](int index) {
        return [&model, index](bool checked) {
            if (checked) {
                model.SetItemIndex(index);
            }
        };
    };
    QObject::connect(&first, &QRadioButton::toggled, &first, choose(0));
    QObject::connect(&second, &QRadioButton::toggled, &second, choose(1));
}

void BindTimer(Timer& model, QTimer& timer, std::function<void()> onTick) {
    timer.setInterval(model.Interval());
    Observe(model, [&model, &timer] {
        if (model.Enabled()) {
            timer.start();
        } else {
            timer.stop();
        }
    });
    QObject::connect(&timer, &QTimer::timeout, &timer, [&model, onTick = std::move(onTick)] {
        // A tick already queued when the model was switched off is dropped.
        if (model.Enabled()) {
            onTick();
        }
    });
}

}  // namespace ui
