#include "ui/side_window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ui/program_settings.h"
#include "ui/window_placement.h"

namespace ui {

namespace {

// How far a frame may lie from where it was put without the user having
// moved it: the borders are estimated until the desktop has drawn them.
constexpr int kDesktopLeeway = kFrameAllowance.height();

// Whether the whole of `place` lies on one of the screens.
bool OnAScreen(const QRect& place) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [&place](const QScreen* screen) {
        return screen->availableGeometry().contains(place);
    });
}

// The title bar and borders around a window: as the desktop drew them once
// it has been shown, as much as they take at most before.
QMargins BordersOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    if (frame != inside) {
        return {inside.left() - frame.left(), inside.top() - frame.top(),
                frame.right() - inside.right(), frame.bottom() - inside.bottom()};
    }
    const double scale = window.devicePixelRatioF();
    const int side = static_cast<int>(std::ceil(kFrameAllowance.width() / 2 / scale));
    const int title = static_cast<int>(std::ceil(kFrameAllowance.height() / scale)) - side;
    return {side, title, side, side};
}

}  // namespace

SideWindowPlacement::SideWindowPlacement(QWidget& side, const QWidget& main, const QString& name)
    : QObject(&side), side_(side), main_(main), key_(name + QStringLiteral("/place")) {
    side_.installEventFilter(this);
}

void SideWindowPlacement::Place() {
    const QRect remembered = StoredSetting(key_).toRect();
    if (remembered.isValid() && OnAScreen(remembered)) {
        side_.setGeometry(remembered);
    } else {
        const QMargins mainBorders = BordersOf(main_);
        // Until the side window has been shown its frame is unknown; the main
        // window's borders are those the desktop gives it too.
        const QMargins borders =
            side_.frameGeometry() != side_.geometry() ? BordersOf(side_) : mainBorders;
        const QRect available = main_.screen()->availableGeometry();
        const QSize wanted = side_.size().grownBy(borders);
        // No room anywhere: in the corner of the screen farthest down on the right.
        const QRect corner(
            available.bottomRight() - QPoint(wanted.width(), wanted.height()) + QPoint(1, 1),
            wanted);
        const QRect frame = SideWindowPlace(main_.geometry().marginsAdded(mainBorders), wanted,
                                            side_.minimumSize().grownBy(borders), available)
                                .value_or(corner);
        side_.setGeometry(frame.marginsRemoved(borders));
    }
    placed_ = side_.geometry();
}

bool SideWindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    // The show event comes before the window appears, and comes again when
    // it is brought back from an icon, which leaves it where it was.
    if (watched == &side_ && !event->spontaneous()) {
        if (event->type() == QEvent::Show) {
            Place();
        } else if (event->type() == QEvent::Hide) {
            Remember();
        }
    }
    return false;
}

void SideWindowPlacement::Remember() {
    const QRect inside = side_.geometry();
    const QSize resized = inside.size() - placed_.size();
    const bool moved = (inside.topLeft() - placed_.topLeft()).manhattanLength() > kDesktopLeeway ||
                       std::abs(resized.width()) + std::abs(resized.height()) > kDesktopLeeway;
    if (moved) {
        StoreSetting(key_, inside);
    }
}

}  // namespace ui
