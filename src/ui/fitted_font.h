#pragma once

#include <QFont>
#include <QString>

namespace ui {

// `font` narrowed just enough for `text` to fit in `width` pixels, or `font`
// itself when it fits already. The layout's fixed sizes leave some captions
// less room than IPA P Gothic's kana, ideographic space and large digits take;
// narrowing keeps every caption whole in its fixed place.
QFont FittedFont(const QFont& font, const QString& text, int width);

}  // namespace ui
