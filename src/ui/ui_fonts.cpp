/*
 * Builds the fonts from lists of family names, which Qt tries in order.
 */
#include "ui/ui_fonts.h"

#include <QStringList>

namespace ui {

namespace {

constexpr int kWindowFontPixels = 12;

QFont FontOf(const QStringList& families, QFont::StyleHint hint, int pixelHeight) {
    QFont font;
    font.setFamilies(families);
    // Guides Qt's choice of a substitute when neither family name is installed.
    font.setStyleHint(hint);
    font.setPixelSize(pixelHeight);
    return font;
}

}  // namespace

// Both names are listed because a system may know the face by either.
QFont UiFont(int pixelHeight) {
    return FontOf({QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")}, QFont::SansSerif,
                  pixelHeight);
}

QFont UiFont() {
    return UiFont(kWindowFontPixels);
}

QFont FixedPitchUiFont() {
    return FontOf({QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック")}, QFont::TypeWriter,
                  kWindowFontPixels);
}

}  // namespace ui
