#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

// Where windows go on a screen. All sizes are of whole frames, title bar and
// borders included, in the screen's logical pixels.
namespace ui {

// The narrowest a side window may be made, so that one fits beside the main
// window on a screen it nearly fills.
inline constexpr int kLeastSideWindowWidth = 240;

// What a desktop's title bar and borders take at most, in device pixels:
// room kept for them before the window has a frame to measure.
inline constexpr QSize kFrameAllowance{16, 48};

// The largest scale, at most `scale` and never below 1, at which a window of
// `client` logical pixels with a frame of `frameAllowance` device pixels
// around it fits on `available` device pixels.
double FittingScale(QSize client, QSize frameAllowance, QSize available, double scale);

// The place of a main window of `size`: centred on `available`, unless that
// leaves no room of `sideWidth` to its right and a place further left does.
// Never off `available` where the window fits on it.
QPoint MainWindowPlace(QSize size, const QRect& available, int sideWidth);

// The place of a side window's frame beside `main`, within `available`:
// right of it, else below, else left, else above. Where the whole frame does
// not fit on any side, the first side with room for `smallest` takes it
// shrunk to that room. Nothing when no side has room even for `smallest`.
std::optional<QRect> SideWindowPlace(const QRect& main, QSize frame, QSize smallest,
                                     const QRect& available);

}  // namespace ui
