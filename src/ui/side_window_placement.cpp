#include "ui/side_window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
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

}  // namespace

SideWindowPlacement::SideWindowPlacement(QWidget& side, const QWidget& main, const QString& name)
    : QObject(&side), side_(side), main_(main), key_(name + QStringLiteral("/place")) {
    side_.installEventFilter(this);
}

void SideWindowPlacement::Place() {
    // Until the side window has been shown its frame is unknown; the main
    // window's borders are those the desktop gives it too.
    const QSize borders = main_.frameGeometry().size() - main_.size();
    const QRect remembered = ProgramSettings().value(key_).toRect();
    QRect frame;
    if (remembered.isValid() && OnAScreen(remembered)) {
        frame = remembered;
    } else {
        const QRect available = main_.screen()->availableGeometry();
        const QSize wanted = side_.size() + borders;
        frame =
            SideWindowPlace(main_.frameGeometry(), wanted, side_.minimumSize() + borders, available)
                // No room anywhere: as far from the main window's middle as the screen allows.
                .value_or(QRect(available.bottomRight() - QPoint(wanted.width(), wanted.height()) +
                                    QPoint(1, 1),
                                wanted));
    }
    side_.resize(frame.size() - borders);
    side_.move(frame.topLeft());
    placed_ = QRect(frame.topLeft(), frame.size());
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
