#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QElapsedTimer>
#include <QIODevice>
#include <QPointer>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

#include "audio/arrival_watch.h"
#include "audio/sound_ring.h"

namespace audio {

// The half of the input device that lives on its sound thread: the source,
// drained into the ring as fast as the server delivers, whatever the GUI
// thread is doing. Every call but Ending() is made on the sound thread.
class InputStream {
  public:
    // The server dropped sound, or this program's own ring overflowed because
    // the blocks were not taken in time.
    enum class Ending { none, deviceLost, soundDropped, ringOverflow };

    // `arrived` is called on the sound thread whenever sound has gone into
    // the ring or the stream has ended.
    InputStream(QObject& threadContext, SoundRing& ring, std::function<void()> arrived);

    // With `bufferBytes`, the server hands the sound over in pieces of about
    // that size, for a reader that wants it soon rather than in large pieces.
    bool Start(const QAudioDevice& device, const QAudioFormat& format, qsizetype bufferBytes = 0);
    // Takes in what has arrived, then lets the source go.
    void Stop();

    // Why the stream ended by itself, from any thread; none while it runs.
    Ending CurrentEnding() const { return ending_.load(); }

  private:
    void TakeArrivedSound();
    void End(Ending why);
    void ReleaseSource();

    QObject& threadContext_;
    SoundRing& ring_;
    std::function<void()> arrived_;
    QAudioSource* source_ = nullptr;
    // Qt deletes the stream's device itself when the stream fails (the sound
    // server went away), so the reference must notice that.
    QPointer<QIODevice> arriving_;
    std::optional<ArrivalWatch> watch_;
    QElapsedTimer clock_;
    std::uint64_t bytesArrived_ = 0;
    std::atomic<Ending> ending_ = Ending::none;
};

}  // namespace audio
