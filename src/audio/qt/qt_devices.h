#pragma once

#include <memory>

#include "audio/devices.h"

namespace audio {

// The default output and input devices of the desktop's sound server, through
// Qt Multimedia. Create and use them on the GUI thread, with a
// QCoreApplication (or QApplication) in place and its event loop running,
// since their completions arrive there as posted events; the streams
// themselves run on sound threads of their own.
std::unique_ptr<OutputDevice> MakeQtOutputDevice();
std::unique_ptr<InputDevice> MakeQtInputDevice();

}  // namespace audio
