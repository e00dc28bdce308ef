/*
 * Lets a failure asked for by a test come before the handle's own open, and counts only the opens
 * that succeeded and the closes that found the handle open.
 */
#include "audio/simulated_device_core.h"

namespace audio {

bool SimulatedDeviceCore::Open(const PcmFormat& format, DeviceListener& listener) {
    if (InjectedFailure(DeviceOperation::Open) || !handle_.Open(format, listener)) {
        return false;
    }
    ++openCount_;
    return true;
}

void SimulatedDeviceCore::Close() {
    if (handle_.IsOpen()) {
        ++closeCount_;
    }
    handle_.Close();
}

bool SimulatedDeviceCore::InjectedFailure(DeviceOperation operation) {
    if (auto text = faults_.FailureFor(operation)) {
        handle_.Fail(*text);
        return true;
    }
    return false;
}

}  // namespace audio
