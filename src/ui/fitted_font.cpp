#include "ui/fitted_font.h"

#include <QFontMetrics>
#include <algorithm>

namespace ui {

namespace {

constexpr int kFullStretch = 100;
// Narrower than this a caption would be hard to read; it is clipped instead.
constexpr int kNarrowestStretch = 70;

}  // namespace

QFont FittedFont(const QFont& font, const QString& text, int width) {
    const int advance = QFontMetrics(font).horizontalAdvance(text);
    if (advance <= width || advance == 0) {
        return font;
    }
    QFont narrowed = font;
    // Whole percent steps, rounded down, so that the narrowed text fits.
    narrowed.setStretch(std::max(kNarrowestStretch, kFullStretch * width / advance));
    return narrowed;
}

}  // namespace ui
