/*
 * Keeps a device's open state in the listener pointer alone and runs the checks that come before a
 * header changes state or is handed over. Each refusal goes through Fail, which stores a text and
 * returns false, so callers can return its result directly. A successful call leaves the previous
 * text in place.
 */
#include "audio/device_handle.h"

#include "audio/device_messages.h"

namespace audio {

bool IsCarriablePcm(const PcmFormat& format) {
    const bool bitsKnown = format.bitsPerSample == 8 || format.bitsPerSample == 16;
    const bool channelsKnown = format.channels == 1 || format.channels == 2;
    // The product is formed before the division: 16-bit stereo needs a blockAlign of 2 * 16 / 8 =
    // 4.
    return bitsKnown && channelsKnown && format.sampleRate > 0 &&
           format.blockAlign == format.channels * format.bitsPerSample / 8;
}

bool DeviceHandle::Open(const PcmFormat& format, DeviceListener& listener) {
    if (IsOpen()) {
        return Fail(messages::kAlreadyOpen);
    }
    if (!IsCarriablePcm(format)) {
        return Fail(messages::kBadFormat);
    }
    format_ = format;
    listener_ = &listener;
    return true;
}

void DeviceHandle::Close() {
    listener_ = nullptr;
}

bool DeviceHandle::Fail(std::string_view text) {
    // substr clamps the count to what is there, so a shorter text is stored whole.
    errorText_.assign(text.substr(0, messages::kMaxLength));
    return false;
}

bool DeviceHandle::RequireOpen() {
    return IsOpen() || Fail(messages::kInvalidHandle);
}

bool DeviceHandle::RequireHandOver(const WaveHeader& header) {
    if (!RequireOpen()) {
        return false;
    }
    // Null data passes when the length is zero, so only a block that claims bytes must have them.
    if (header.data == nullptr && header.bufferLength > 0) {
        return Fail(messages::kInvalidParameter);
    }
    return header.prepared || Fail(messages::kUnprepared);
}

bool DeviceHandle::Prepare(WaveHeader& header) {
    if (!RequireOpen()) {
        return false;
    }
    header.prepared = true;
    return true;
}

bool DeviceHandle::Unprepare(WaveHeader& header, bool heldByDevice) {
    if (!RequireOpen()) {
        return false;
    }
    if (heldByDevice) {
        return Fail(messages::kStillPlaying);
    }
    header.prepared = false;
    return true;
}

}  // namespace audio
