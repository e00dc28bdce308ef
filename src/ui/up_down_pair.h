#pragma once

#include <QWidget>
#include <functional>

#include "main/controls.h"

namespace ui {

// A horizontal up-down control: two arrow buttons side by side. The right
// arrow is btNext, the left one btPrev; holding an arrow repeats it.
class UpDownPair final : public QWidget {
  public:
    UpDownPair(std::function<void(workspace::UpDownButton)> onClick, QWidget* parent);
};

}  // namespace ui
