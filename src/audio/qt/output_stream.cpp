#include "audio/qt/output_stream.h"

#include <utility>

#include "audio/qt/block_reader.h"
#include "audio/qt/device_failure.h"
#include "audio/qt/sink_disposal.h"

namespace audio {

namespace {

// The server's share of the sound ahead of what is heard: enough to ride out
// the sound thread itself being held up on a loaded machine.
constexpr qint64 kBufferMs = 500;
// How often the processed time is compared with the block's duration.
constexpr int kProgressIntervalMs = 10;
// How long after the processed time has stopped short of the end the block is
// given up as finished.
constexpr qint64 kStallGraceMs = 2000;

}  // namespace

OutputStream::OutputStream(QObject& threadContext, Reports reports)
    : threadContext_(threadContext), reports_(std::move(reports)) {}

bool OutputStream::Start(std::uint64_t block, const QAudioDevice& device,
                         const QAudioFormat& format, const std::uint8_t* data,
                         std::uint32_t length) {
    Stop();
    if (progressTimer_ == nullptr) {
        progressTimer_ = new QTimer(&threadContext_);
        progressTimer_->setTimerType(Qt::PreciseTimer);
        progressTimer_->setInterval(kProgressIntervalMs);
        QObject::connect(progressTimer_, &QTimer::timeout, [this] { CheckProgress(); });
    }
    block_ = block;
    durationUs_ = format.durationForBytes(static_cast<qint32>(length));
    heardUs_ = 0;

    sink_ = new QAudioSink(device, format);
    const qint64 frame = format.bytesPerFrame();
    sink_->setBufferSize(
        static_cast<qsizetype>(format.bytesForDuration(kBufferMs * 1000) / frame * frame));
    sink_->start(new BlockReader(data, length, sink_));
    if (sink_->error() != QAudio::NoError || sink_->state() == QAudio::StoppedState) {
        Stop();
        return false;
    }
    clock_.start();
    lastProgressAtMs_ = 0;
    progressTimer_->start();
    return true;
}

void OutputStream::Suspend() {
    if (progressTimer_ != nullptr) {
        progressTimer_->stop();
    }
    if (sink_ != nullptr) {
        sink_->suspend();
    }
}

void OutputStream::Stop() {
    if (progressTimer_ != nullptr) {
        progressTimer_->stop();
    }
    DisposeLater(sink_);
}

void OutputStream::CheckProgress() {
    if (IsDeviceFailure(sink_->error())) {
        progressTimer_->stop();
        reports_.failed(block_);
        return;
    }
    const qint64 processedUs = sink_->processedUSecs();
    const qint64 nowMs = clock_.elapsed();
    if (processedUs > heardUs_) {
        heardUs_ = processedUs;
        lastProgressAtMs_ = nowMs;
    }
    const qint64 remainingMs = (durationUs_ - heardUs_) / 1000;
    if (processedUs >= durationUs_ || nowMs > lastProgressAtMs_ + remainingMs + kStallGraceMs) {
        progressTimer_->stop();
        reports_.finished(block_);
    }
}

}  // namespace audio
