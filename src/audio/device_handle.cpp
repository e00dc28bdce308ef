#include "audio/device_handle.h"

#include "audio/device_messages.h"

namespace audio {

bool IsCarriablePcm(const PcmFormat& format) {
    const bool bitsKnown = format.bitsPerSample == 8 || format.bitsPerSample == 16;
    const bool channelsKnown = format.channels == 1 || format.channels == 2;
    return bitsKnown && channelsKnown && format.sampleRate > 0 &&
           format.blockAlign == format.channels * format.bitsPerSample / 8;
}

bool DeviceHandle::open(const PcmFormat& format, DeviceListener& listener) {
    if (isOpen()) {
        return fail(messages::kAlreadyOpen);
    }
    if (!IsCarriablePcm(format)) {
        return fail(messages::kBadFormat);
    }
    format_ = format;
    listener_ = &listener;
    return true;
}

void DeviceHandle::close() {
    listener_ = nullptr;
}

bool DeviceHandle::fail(std::string_view text) {
    errorText_.assign(text.substr(0, messages::kMaxLength));
    return false;
}

bool DeviceHandle::requireOpen() {
    return isOpen() || fail(messages::kInvalidHandle);
}

bool DeviceHandle::requireHandOver(const WaveHeader& header) {
    if (!requireOpen()) {
        return false;
    }
    if (header.data == nullptr && header.bufferLength > 0) {
        return fail(messages::kInvalidParameter);
    }
    return header.prepared || fail(messages::kUnprepared);
}

bool DeviceHandle::prepare(WaveHeader& header) {
    if (!requireOpen()) {
        return false;
    }
    header.prepared = true;
    return true;
}

bool DeviceHandle::unprepare(WaveHeader& header, bool heldByDevice) {
    if (!requireOpen()) {
        return false;
    }
    if (heldByDevice) {
        return fail(messages::kStillPlaying);
    }
    header.prepared = false;
    return true;
}

}  // namespace audio
