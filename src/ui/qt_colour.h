#pragma once

#include <QColor>
#include <QRgb>

#include "common/colour.h"

namespace ui {

// The core speaks 0x00BBGGRR; Qt wants red first.
inline QRgb ToQRgb(common::Colour colour) {
    return qRgb(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                static_cast<int>((colour >> 16) & 0xFFu));
}

inline QColor ToQColor(common::Colour colour) {
    return QColor::fromRgb(ToQRgb(colour));
}

}  // namespace ui
