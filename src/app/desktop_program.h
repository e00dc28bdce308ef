#pragma once

#include <functional>

namespace ui {
class FormMain;
}

namespace app {

// The desktop program: the application, the sound devices of the desktop's
// sound server and the one window, run until the window closes. `whenShown`
// is for programs that drive the window as a user would.
int RunDesktopProgram(int argc, char* argv[],
                      const std::function<void(ui::FormMain&)>& whenShown = {});

}  // namespace app
