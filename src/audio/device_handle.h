#pragma once

#include <string>
#include <string_view>

#include "audio/devices.h"
#include "audio/wave_header.h"

namespace audio {

// The bookkeeping every device shares: whether it is open, for whom, in which
// format, and the text of the last failure. The header rules live here too, so
// that the simulated and the real devices refuse the same misuse alike.
class DeviceHandle {
  public:
    // Fails when already open or when the format does not describe PCM that a
    // device can carry (8 or 16 bits, one or two channels, whole frames).
    bool open(const PcmFormat& format, DeviceListener& listener);
    void close();

    bool isOpen() const { return listener_ != nullptr; }
    DeviceListener& listener() const { return *listener_; }
    const PcmFormat& format() const { return format_; }
    std::uint32_t bytesPerSecond() const { return format_.sampleRate * format_.blockAlign; }

    // Records the text and returns false, so that a failing operation can end
    // with `return handle.fail(...)`.
    bool fail(std::string_view text);
    bool requireOpen();
    // A block may only be handed over when the device is open, the header prepared
    // and its bytes present.
    bool requireHandOver(const WaveHeader& header);

    bool prepare(WaveHeader& header);
    // A header the device still holds cannot be released.
    bool unprepare(WaveHeader& header, bool heldByDevice);

    const std::string& errorText() const { return errorText_; }

  private:
    DeviceListener* listener_ = nullptr;
    PcmFormat format_;
    std::string errorText_;
};

bool IsCarriablePcm(const PcmFormat& format);

}  // namespace audio
