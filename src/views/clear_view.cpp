#include "views/clear_view.h"

namespace views {

void ClearView(Canvas& canvas) {
    canvas.setBrushColour(common::colours::kBlack);
    canvas.fillRect(0, 0, canvas.width(), canvas.height());
}

}  // namespace views
