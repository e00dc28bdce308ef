/*
 * Draws a slider whose channel can show a selected span, and keeps it in step with a model that
 * holds the real values. A notice from the model runs Mirror, and a change of the slider's own
 * value goes back through valueChanged. For painting, CentreOf gives the pixels for the ends of
 * both the channel and the selection, so that they line up with the thumb.
 */
#include "ui/track_bar_slider.h"

#include <qdrawutil.h>

#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStylePainter>
#include <algorithm>
#include <cstdlib>

using workspace::TrackBar;

namespace ui {

namespace {

// One pixel on either side goes to the sunken frame, which leaves 4 for the selection band.
constexpr int kChannelThickness = 6;

}  // namespace

TrackBarSlider::TrackBarSlider(TrackBar& model, const TrackBarLook& look, QWidget* parent)
    : QSlider(look.orientation, parent), model_(model) {
    const bool vertical = look.orientation == Qt::Vertical;
    // Vertical bars count downwards, and the arrow keys and the wheel follow the thumb.
    setInvertedAppearance(vertical);
    setInvertedControls(vertical);
    setTickPosition(look.ticks);
    // An interval of 0 lets Qt choose between the single step and the page step.
    setTickInterval(look.tickInterval);
    setSingleStep(1);
    setPageStep(look.pageSize);
    Mirror();
    model_.SetObserver([this] { Mirror(); });
    connect(this, &QSlider::valueChanged, this, [this](int value) { model_.SetPosition(value); });
}

void TrackBarSlider::Mirror() {
    // setRange can clip the old value and would then report it. With the slider at 80, a model
    // that changes to 0..50 with position 20 would first be sent 50.
    const QSignalBlocker blocker(this);
    setRange(model_.Min(), model_.Max());
    setValue(model_.Position());
    // QSlider knows nothing of the selection, so a change in it alone would not cause a repaint.
    update();
}

void TrackBarSlider::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    // The style's own groove is left out: it highlights the span from the
    // minimum to the thumb, which would read as a second selection.
    if (tickPosition() != NoTicks) {
        option.subControls = QStyle::SC_SliderTickmarks;
        painter.drawComplexControl(QStyle::CC_Slider, option);
    }
    PaintChannel(painter, option);
    option.subControls = QStyle::SC_SliderHandle;
    painter.drawComplexControl(QStyle::CC_Slider, option);
}

// The thumb stays inside the groove, so its centre travels the groove's length less the thumb's.
// With a groove of 110 pixels from 0, a thumb of 10 and a range of 0 to 100, the value 25 lies at
// 0 + 5 + 25 = 30.
int TrackBarSlider::CentreOf(int value, const QStyleOptionSlider& option) const {
    const QRect groove =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const bool horizontal = orientation() == Qt::Horizontal;
    const int handleLength = horizontal ? handle.width() : handle.height();
    const int start = horizontal ? groove.left() : groove.top();
    const int span = (horizontal ? groove.width() : groove.height()) - handleLength;
    return start + handleLength / 2 +
           QStyle::sliderPositionFromValue(minimum(), maximum(), value, span, option.upsideDown);
}

void TrackBarSlider::PaintChannel(QPainter& painter, const QStyleOptionSlider& option) const {
    const QRect handle =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const bool horizontal = orientation() == Qt::Horizontal;
    const int from = CentreOf(minimum(), option);
    const int to = CentreOf(maximum(), option);
    const int across =
        (horizontal ? handle.center().y() : handle.center().x()) - kChannelThickness / 2;
    // The ends may come in either order, since the direction can be reversed. Both end pixels
    // count, so 30 and 50 give a length of 21; the inset narrows the thickness alone.
    auto alongAxis = [&](int a, int b, int inset) {
        const int low = std::min(a, b);
        const int length = std::abs(b - a) + 1;
        const int thickness = kChannelThickness - 2 * inset;
        return horizontal ? QRect(low, across + inset, length, thickness)
                          : QRect(across + inset, low, thickness, length);
    };

    const QBrush base = option.palette.brush(QPalette::Base);
    qDrawShadePanel(&painter, alongAxis(from, to, 0), option.palette, true, 1, &base);
    if (model_.SelEnd() > model_.SelStart()) {
        painter.fillRect(
            alongAxis(CentreOf(model_.SelStart(), option), CentreOf(model_.SelEnd(), option), 1),
            option.palette.brush(QPalette::Highlight));
    }
}

}  // namespace ui
