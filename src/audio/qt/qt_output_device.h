#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>

#include "audio/device_handle.h"
#include "audio/devices.h"

namespace audio {

// The default output device through a QAudioSink, one block at a time (a
// second write before the first is done or reset is refused).
//
// Qt signals the idle state once the block has been handed to the server,
// well before it has been heard, and again on every underrun, so it cannot
// mark the end. The block is done when the sink's processed time reaches the
// block's duration; should that time stop advancing (the server went away),
// a deadline ends the block anyway so that its completion is never lost.
class QtOutputDevice final : public OutputDevice {
  public:
    QtOutputDevice();
    ~QtOutputDevice() override;
    QtOutputDevice(const QtOutputDevice&) = delete;
    QtOutputDevice& operator=(const QtOutputDevice&) = delete;

    bool open(const PcmFormat& format, DeviceListener& listener) override;
    bool isOpen() const override { return handle_.isOpen(); }
    bool prepareHeader(WaveHeader& header) override;
    bool unprepareHeader(WaveHeader& header) override;
    bool write(WaveHeader& header) override;
    // Bytes heard of the current block, whole sample frames; 0 after a reset.
    bool position(std::uint32_t& bytesPlayed) override;
    // Holds the current block where it is; only reset() or close() follow.
    bool pause() override;
    bool reset() override;
    // Closes even while a block plays; that block is then dropped without a completion.
    bool close() override;
    std::string errorText() const override { return handle_.errorText(); }

  private:
    bool isPlaying() const { return playing_ != nullptr && !done_; }
    std::uint32_t bytesHeard() const;
    void checkProgress();
    void loseDevice();
    void postDone();
    void forgetBlock();

    DeviceHandle handle_;
    QAudioDevice device_;
    QAudioFormat qtFormat_;
    // Receiver of the posted completions: they are dropped with the device.
    QObject context_;
    QTimer progressTimer_;
    QAudioSink* sink_ = nullptr;

    WaveHeader* playing_ = nullptr;
    qint64 durationUs_ = 0;
    bool done_ = false;
    bool paused_ = false;
    QElapsedTimer clock_;
    qint64 lastProgressUs_ = 0;
    qint64 lastProgressAtMs_ = 0;
};

}  // namespace audio
