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

// How far the desktop may shift a frame or change its borders on its own.
constexpr int kDesktopLeeway = 24;

// Whether the whole of `frame` lies on one of the screens.
bool OnAScreen(const QRect& frame) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [&frame](const QScreen* screen) {
        return screen->availableGeometry().contains(frame);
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
    const QMargins mainBorders = BordersOf(main_);
    // Until the side window has been shown its frame is unknown; the main
    // window's borders are those the desktop gives it too.
    const bool framed = side_.frameGeometry() != side_.geometry();
    const QMargins borders = framed ? BordersOf(side_) : mainBorders;
    const QRect remembered = ProgramSettings().value(key_).toRect();
    QRect frame;
    if (remembered.isValid() && OnAScreen(remembered)) {
        frame = remembered;
    } else {
        const QRect available = main_.screen()->availableGeometry();
        const QSize wanted = side_.size().grownBy(borders);
        // No room anywhere: in the corner of the screen farthest down on the right.
        const QRect corner(
            available.bottomRight() - QPoint(wanted.width(), wanted.height()) + QPoint(1, 1),
            wanted);
        frame = SideWindowPlace(main_.geometry().marginsAdded(mainBorders), wanted,
                                side_.minimumSize().grownBy(borders), available)
                    .value_or(corner);
    }
    side_.resize(frame.size().shrunkBy(borders));
    // Before a window has a frame, Qt puts its inside where it is moved to.
    side_.move(framed ? frame.topLeft() : frame.topLeft() + QPoint(borders.left(), borders.top()));
    placed_ = frame;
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
    const QRect frame = side_.frameGeometry();
    const QSize resized = frame.size() - placed_.size();
    const bool moved = (frame.topLeft() - placed_.topLeft()).manhattanLength() > kDesktopLeeway ||
                       std::abs(resized.width()) + std::abs(resized.height()) > kDesktopLeeway;
    if (moved) {
        ProgramSettings().setValue(key_, frame);
    }
}

}  // namespace ui
