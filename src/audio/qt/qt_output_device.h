#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QObject>
#include <cstdint>

#include "audio/device_handle.h"
#include "audio/devices.h"
#include "audio/qt/output_stream.h"
#include "audio/qt/sound_thread.h"

namespace audio {

// The default output device through a QAudioSink, one block at a time (a
// second write before the first is done or reset is refused). The sink plays
// on a sound thread of its own, so a busy GUI thread leaves no hole in what
// is heard; the completions come back to the GUI thread as posted events.
class QtOutputDevice final : public OutputDevice {
  public:
    QtOutputDevice();
    ~QtOutputDevice() override;
    QtOutputDevice(const QtOutputDevice&) = delete;
    QtOutputDevice& operator=(const QtOutputDevice&) = delete;

    bool Open(const PcmFormat& format, DeviceListener& listener) override;
    bool IsOpen() const override { return handle_.IsOpen(); }
    bool PrepareHeader(WaveHeader& header) override;
    bool UnprepareHeader(WaveHeader& header) override;
    bool Write(WaveHeader& header) override;
    // Bytes heard of the current block, whole sample frames; 0 after a reset.
    bool Position(std::uint32_t& bytesPlayed) override;
    // Holds the current block where it is; only Reset() or Close() follow.
    bool Pause() override;
    bool Reset() override;
    // Closes even while a block plays; that block is then dropped without a completion.
    bool Close() override;
    std::string ErrorText() const override { return handle_.ErrorText(); }

  private:
    bool IsPlaying() const { return playing_ != nullptr && !done_; }
    std::uint32_t BytesHeard() const;
    // What the sound thread reports about the block it was started with.
    void StreamFinished(std::uint64_t block);
    void StreamFailed(std::uint64_t block);
    void PostDone();
    void ForgetBlock();

    DeviceHandle handle_;
    QAudioDevice device_;
    QAudioFormat qtFormat_;
    // Receiver of the posted completions: they are dropped with the device.
    QObject context_;
    SoundThread thread_;
    OutputStream stream_;

    WaveHeader* playing_ = nullptr;
    // Tells the sound thread's reports about an earlier block from those
    // about the one playing now.
    std::uint64_t block_ = 0;
    bool done_ = false;
    bool paused_ = false;
};

}  // namespace audio
