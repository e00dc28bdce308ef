#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <string_view>

#include "audio/device_handle.h"

namespace audio {

QAudioFormat ToQtFormat(const PcmFormat& format);

// Opens the handle on Qt's default device of one direction: fails with
// `noDevice` when the sound server offers none (or is not there at all) and
// with `refused` when the device will not take the format.
bool OpenOnDefaultDevice(DeviceHandle& handle, const PcmFormat& format, DeviceListener& listener,
                         const QAudioDevice& defaultDevice, std::string_view noDevice,
                         std::string_view refused);

}  // namespace audio
