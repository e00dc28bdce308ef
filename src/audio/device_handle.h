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
    bool Open(const PcmFormat& format, DeviceListener& listener);
    void Close();

    bool IsOpen() const { return listener_ != nullptr; }
    DeviceListener& Listener() const { return *listener_; }
    const PcmFormat& Format() const { return format_; }
    std::uint32_t BytesPerSecond() const { return format_.sampleRate * format_.blockAlign; }

    // Records the text and returns false, so that a failing operation can end
    // with `return handle.Fail(...)`.
    bool Fail(std::string_view text);
    bool RequireOpen();
    // A block may only be handed over when the device is open, the header prepared
    // and its bytes present.
    bool RequireHandOver(const WaveHeader& header);

    bool Prepare(WaveHeader& header);
    // A header the device still holds cannot be released.
    bool Unprepare(WaveHeader& header, bool heldByDevice);

    const std::string& ErrorText() const { return errorText_; }

  private:
    DeviceListener* listener_ = nullptr;
    PcmFormat format_;
    std::string errorText_;
};

bool IsCarriablePcm(const PcmFormat& format);

}  // namespace audio
