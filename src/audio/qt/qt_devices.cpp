/*
 * Builds the Qt devices behind their abstract interfaces, so that callers need not include the Qt
 * classes' headers.
 */
#include "audio/qt/qt_devices.h"

#include "audio/qt/qt_input_device.h"
#include "audio/qt/qt_output_device.h"

namespace audio {

std::unique_ptr<OutputDevice> MakeQtOutputDevice() {
    return std::make_unique<QtOutputDevice>();
}

std::unique_ptr<InputDevice> MakeQtInputDevice() {
    return std::make_unique<QtInputDevice>();
}

}  // namespace audio
