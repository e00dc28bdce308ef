#include "ui/window_placement.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ui {

namespace {

// A place of `size` with its corner at `corner`, moved along the main
// window's edge to lie within `room`.
QRect Within(const QRect& room, QPoint corner, QSize size) {
    const int x =
        std::clamp(corner.x(), room.left(), std::max(room.left(), room.right() - size.width() + 1));
    const int y =
        std::clamp(corner.y(), room.top(), std::max(room.top(), room.bottom() - size.height() + 1));
    return QRect(QPoint(x, y), size);
}

}  // namespace

double FittingScale(QSize client, QSize frameAllowance, QSize available, double scale) {
    const double across =
        static_cast<double>(available.width() - frameAllowance.width()) / client.width();
    const double down =
        static_cast<double>(available.height() - frameAllowance.height()) / client.height();
    // Hundredths, so that the scale is said as a person would say it.
    const double fitting = std::floor(std::min(across, down) * 100.0) / 100.0;
    return std::clamp(fitting, 1.0, std::max(scale, 1.0));
}

QPoint MainWindowPlace(QSize size, const QRect& available, int sideWidth) {
    // As Qt centres a rectangle: its centre on the centre, rounded alike.
    const QPoint corner = available.center() - QRect(QPoint(), size).center();
    QRect place = Within(available, corner, size);
    const int roomRight = available.right() - place.right();
    const int roomLeftmost = available.width() - size.width();
    if (roomRight < sideWidth && roomLeftmost >= sideWidth) {
        place.moveLeft(
            std::max(available.left(), available.right() - size.width() - sideWidth + 1));
    }
    return place.topLeft();
}

std::optional<QRect> SideWindowPlace(const QRect& main, QSize frame, QSize smallest,
                                     const QRect& available) {
    // The free rooms on each side of the main window, in the order they are tried.
    const std::array<QRect, 4> rooms{
        QRect(QPoint(main.right() + 1, available.top()), available.bottomRight()),
        QRect(QPoint(available.left(), main.bottom() + 1), available.bottomRight()),
        QRect(available.topLeft(), QPoint(main.left() - 1, available.bottom())),
        QRect(available.topLeft(), QPoint(available.right(), main.top() - 1)),
    };
    // Beside the main window's top or left edge, as far as the room allows.
    const std::array<QPoint, 4> corners{
        QPoint(main.right() + 1, main.top()),
        QPoint(main.left(), main.bottom() + 1),
        QPoint(main.left() - frame.width(), main.top()),
        QPoint(main.left(), main.top() - frame.height()),
    };
    for (std::size_t side = 0; side < rooms.size(); ++side) {
        if (rooms[side].width() >= frame.width() && rooms[side].height() >= frame.height()) {
            return Within(rooms[side], corners[side], frame);
        }
    }
    for (std::size_t side = 0; side < rooms.size(); ++side) {
        const QRect& room = rooms[side];
        if (room.width() >= smallest.width() && room.height() >= smallest.height()) {
            const QSize shrunk = frame.boundedTo(room.size());
            return Within(room, corners[side], shrunk);
        }
    }
    return std::nullopt;
}

}  // namespace ui
