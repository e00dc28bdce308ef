#pragma once

#include "audio/device_handle.h"
#include "audio/fault_injection.h"

namespace audio {

// What the simulated output and input devices have in common: the handle,
// the failures a test asked for, and how often the device was opened and closed.
class SimulatedDeviceCore {
  public:
    bool open(const PcmFormat& format, DeviceListener& listener);
    void close();

    // True (with the text recorded) when a test made this operation fail.
    bool injectedFailure(DeviceOperation operation);

    DeviceHandle& handle() { return handle_; }
    const DeviceHandle& handle() const { return handle_; }
    FaultInjection& faults() { return faults_; }
    int openCount() const { return openCount_; }
    int closeCount() const { return closeCount_; }

  private:
    DeviceHandle handle_;
    FaultInjection faults_;
    int openCount_ = 0;
    int closeCount_ = 0;
};

}  // namespace audio
