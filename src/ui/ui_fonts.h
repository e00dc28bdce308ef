#pragma once

#include <QFont>

namespace ui {

// The window font: IPA P Gothic, a proportional Japanese Gothic, 12 pixels
// high, the size the layout's captions are placed for. Qt's font fallback
// covers any character the face lacks.
QFont UiFont();
// Its fixed-pitch sibling IPA Gothic, for the one button with a fixed-pitch caption.
QFont FixedPitchUiFont();
// The window font at another pixel height, for the large read-outs.
QFont UiFont(int pixelHeight);

}  // namespace ui
