#include "audio/simulated_device_core.h"

namespace audio {

bool SimulatedDeviceCore::open(const PcmFormat& format, DeviceListener& listener) {
    if (injectedFailure(DeviceOperation::open) || !handle_.open(format, listener)) {
        return false;
    }
    ++openCount_;
    return true;
}

void SimulatedDeviceCore::close() {
    if (handle_.isOpen()) {
        ++closeCount_;
    }
    handle_.close();
}

bool SimulatedDeviceCore::injectedFailure(DeviceOperation operation) {
    if (auto text = faults_.failureFor(operation)) {
        handle_.fail(*text);
        return true;
    }
    return false;
}

}  // namespace audio
