#pragma once

#include "views/canvas.h"

namespace views {

// Blanks the whole view in black and leaves the brush black, so that text drawn
// afterwards sits on a black background.
void ClearView(Canvas& canvas);

}  // namespace views
