#pragma once

namespace audio {

// Stops a QAudioSink or QAudioSource and lets the event loop delete it. Its
// destructor runs the event loop once, which would hand out posted
// completions from inside the device call that let it go; deferred, it runs
// from the event loop itself.
template <typename Stream>
void DisposeLater(Stream*& stream) {
    if (stream == nullptr) {
        return;
    }
    stream->stop();
    stream->deleteLater();
    stream = nullptr;
}

}  // namespace audio
