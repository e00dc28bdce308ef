#pragma once

#include <QAudioFormat>
#include <atomic>
#include <functional>
#include <span>
#include <vector>

#include "audio/qt/input_stream.h"
#include "audio/qt/sound_thread.h"
#include "audio/sound_ring.h"

namespace audio {

// The desktop's default input for a reader that takes every sample as it
// comes, beside and independent of the input device the workspace records
// with: a source on a sound thread of its own, drained into a ring, and the
// sound handed on as mono samples of -1 ... 1 on that same thread.
class LiveSource {
  public:
    enum class Problem {
        none,
        noServer,      // no sound server answers
        noDevice,      // the server offers no source
        monitorOnly,   // its default source is the monitor of an output, no input
        notStarted,    // the source would not start
        deviceLost,    // the stream stopped: the server went away, say
        soundDropped,  // part of the sound was lost on its way
    };

    // Both are called on the sound thread: `take` with the sound that has
    // arrived, `ended` once when the stream ends by itself.
    struct Reports {
        std::function<void(std::span<const float>)> take;
        std::function<void(Problem)> ended;
    };

    explicit LiveSource(Reports reports);
    ~LiveSource();
    LiveSource(const LiveSource&) = delete;
    LiveSource& operator=(const LiveSource&) = delete;

    // Starts capturing from the default input at its own rate, handing the
    // sound on in pieces of about `pieceMs`; stops a capture already running.
    Problem Start(int pieceMs);
    void Stop();
    bool Running() const { return running_; }
    int SampleRate() const { return format_.sampleRate(); }

  private:
    void HandOn();

    Reports reports_;
    SoundRing ring_;
    SoundThread thread_;
    InputStream stream_;
    QAudioFormat format_;
    bool running_ = false;
    // Sound thread only.
    std::vector<std::uint8_t> bytes_;
    std::vector<float> samples_;
    bool endReported_ = false;
};

}  // namespace audio
