#pragma once

#include "audio/device_handle.h"
#include "audio/fault_injection.h"

namespace audio {

// What the simulated output and input devices have in common: the handle,
// the failures a test asked for, and how often the device was opened and closed.
class SimulatedDeviceCore {
  public:
    bool Open(const PcmFormat& format, DeviceListener& listener);
    void Close();

    // True (with the text recorded) when a test made this operation fail.
    bool InjectedFailure(DeviceOperation operation);

    DeviceHandle& Handle() { return handle_; }
    const DeviceHandle& Handle() const { return handle_; }
    FaultInjection& Faults() { return faults_; }
    int OpenCount() const { return openCount_; }
    int CloseCount() const { return closeCount_; }

  private:
    DeviceHandle handle_;
    FaultInjection faults_;
    int openCount_ = 0;
    int closeCount_ = 0;
};

}  // namespace audio
