/*
 * Translates a PCM format for Qt and puts checks of the default device in front of
 * DeviceHandle::Open(), which does the opening.
 */
#include "audio/qt/qt_audio_format.h"

namespace audio {

QAudioFormat ToQtFormat(const PcmFormat& format) {
    QAudioFormat qtFormat;
    qtFormat.setSampleRate(static_cast<int>(format.sampleRate));
    qtFormat.setChannelCount(format.channels);
    qtFormat.setSampleFormat(format.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return qtFormat;
}

bool OpenOnDefaultDevice(DeviceHandle& handle, const PcmFormat& format, DeviceListener& listener,
                         const QAudioDevice& defaultDevice, std::string_view noDevice,
                         std::string_view refused) {
    if (handle.IsOpen()) {
        return handle.Open(format, listener);  // refused as already open
    }
    if (defaultDevice.isNull()) {
        return handle.Fail(noDevice);
    }
    // ToQtFormat() maps every width but 8 to 16-bit samples, so the device is asked only about
    // formats that IsCarriablePcm() accepts; the others go straight to Open().
    if (IsCarriablePcm(format) && !defaultDevice.isFormatSupported(ToQtFormat(format))) {
        return handle.Fail(refused);
    }
    return handle.Open(format, listener);
}

}  // namespace audio
