#pragma once

#include <QAudio>

namespace audio {

// Whether a stream's error means the device itself has stopped working (the
// sound server went away or refused the stream), as opposed to an underrun,
// which only says that the stream ran out of sound for a moment.
inline bool IsDeviceFailure(QAudio::Error error) {
    return error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError;
}

}  // namespace audio
