#pragma once

#include <QSlider>

#include "main/controls.h"

class QStyleOptionSlider;
class QPainter;

namespace ui {

// How a track bar looks; its range, position and selection come from the model.
struct TrackBarLook {
    Qt::Orientation orientation = Qt::Horizontal;
    int tickInterval = 0;
    QSlider::TickPosition ticks = QSlider::TicksBelow;
    int pageSize = 1;
};

// A slider that mirrors a TrackBar model: the model's changes show up here
// (with the slider's own signals blocked), and a move by the user becomes
// TrackBar::SetPosition, which runs the change handler. A vertical bar has its
// minimum at the top. The selection band from SelStart() to SelEnd() is painted in
// the channel under the thumb.
class TrackBarSlider final : public QSlider {
  public:
    TrackBarSlider(workspace::TrackBar& model, const TrackBarLook& look, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void Mirror();
    // The channel the thumb runs in, the selection band drawn inside it.
    void PaintChannel(QPainter& painter, const QStyleOptionSlider& option) const;
    // The pixel along the slider's axis at which the thumb's centre stands for `value`.
    int CentreOf(int value, const QStyleOptionSlider& option) const;

    workspace::TrackBar& model_;
};

}  // namespace ui
