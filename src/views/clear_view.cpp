/*
 * Blanks a view with one black fill spanning the canvas.
 */
#include "views/clear_view.h"

namespace views {

void ClearView(Canvas& canvas) {
    canvas.SetBrushColour(common::colours::kBlack);
    canvas.FillRect(0, 0, canvas.Width(), canvas.Height());
}

}  // namespace views
