#pragma once

#include <QFont>
#include <QString>

namespace ui {

// `font` narrowed just enough for `text` to fit in `width` pixels, or `font`
// itself when it fits already. The layout's sizes were made for the original
// face, whose kana, ideographic space and large digits are narrower than
// IPA P Gothic's; narrowing keeps every caption whole in its fixed place.
QFont FittedFont(const QFont& font, const QString& text, int width);

}  // namespace ui
