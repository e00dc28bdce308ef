#pragma once

#include <QObject>
#include <QRect>
#include <QString>

class QWidget;

namespace ui {

// Places a side window (the overview, the tuner) each time it opens: beside
// the main window where there is room, never over it, or where the user last
// put it. A place the user gave it by moving or resizing it is remembered
// for the next start under `name`. It belongs to the side window.
class SideWindowPlacement final : public QObject {
  public:
    SideWindowPlacement(QWidget& side, const QWidget& main, const QString& name);

  private:
    void Place();

    void Remember();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget& side_;
    const QWidget& main_;
    QString key_;
    // Where Place() put the window; found elsewhere, the user moved it.
    QRect placed_;
};

}  // namespace ui
