// The desktop program: one window on the desktop's sound devices.

#include "app/desktop_program.h"

int main(int argc, char* argv[]) {
    return app::RunDesktopProgram(argc, argv);
}
