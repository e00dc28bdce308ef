#pragma once

#include <memory>

#include "audio/devices.h"

namespace audio {

// The default output and input devices of the desktop's sound server, through
// Qt Multimedia. Both live on the GUI thread: create and use them there, with
// a QCoreApplication (or QApplication) in place and its event loop running,
// since their completions arrive as posted events.
std::unique_ptr<OutputDevice> MakeQtOutputDevice();
std::unique_ptr<InputDevice> MakeQtInputDevice();

}  // namespace audio
