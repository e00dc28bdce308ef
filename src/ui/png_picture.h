#pragma once

#include <memory>

#include "views/picture.h"

namespace ui {

// A picture of QImage canvases with the window's pixel rules and font,
// written as PNG. Works without a display: when no application object exists
// yet, one is made on the offscreen platform for the fonts.
std::unique_ptr<views::Picture> MakePngPicture(int width, int height);

}  // namespace ui
