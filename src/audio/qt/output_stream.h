#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <functional>

namespace audio {

// The half of the output device that lives on its sound thread: the sink that
// plays one block, straight from the caller's memory, and the watch over how
// far it has got. Every call but HeardUs() is made on the sound thread.
//
// Qt signals the idle state once the block has been handed to the server,
// well before it has been heard, and again on every underrun, so it cannot
// mark the end. The block is done when the sink's processed time reaches the
// block's duration; should that time stop advancing (the server went away),
// a deadline ends the block anyway so that its completion is never lost.
class OutputStream {
  public:
    // Called on the sound thread with the number the block was started under.
    struct Reports {
        std::function<void(std::uint64_t block)> finished;
        std::function<void(std::uint64_t block)> failed;
    };

    OutputStream(QObject& threadContext, Reports reports);

    // Plays `length` bytes from `data`, which stay untouched and readable
    // until Stop(); false when the sink cannot start.
    bool Start(std::uint64_t block, const QAudioDevice& device, const QAudioFormat& format,
               const std::uint8_t* data, std::uint32_t length);
    // Holds the block where it is.
    void Suspend();
    // Lets the block go; the sink no longer reads it once this returns.
    void Stop();

    // How much of the block has been heard, from any thread. A sink that
    // failed counts from 0 again; what was heard before stays heard.
    qint64 HeardUs() const { return heardUs_.load(); }

  private:
    void CheckProgress();

    QObject& threadContext_;
    Reports reports_;
    QTimer* progressTimer_ = nullptr;
    QAudioSink* sink_ = nullptr;
    std::uint64_t block_ = 0;
    qint64 durationUs_ = 0;
    QElapsedTimer clock_;
    qint64 lastProgressAtMs_ = 0;
    std::atomic<qint64> heardUs_ = 0;
};

}  // namespace audio
