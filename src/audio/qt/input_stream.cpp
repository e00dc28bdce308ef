#include "audio/qt/input_stream.h"

#include <QMetaObject>
#include <array>
#include <utility>

#include "audio/qt/device_failure.h"
#include "audio/qt/sink_disposal.h"

namespace audio {

InputStream::InputStream(QObject& threadContext, SoundRing& ring, std::function<void()> arrived)
    : threadContext_(threadContext), ring_(ring), arrived_(std::move(arrived)) {}

bool InputStream::Start(const QAudioDevice& device, const QAudioFormat& format,
                        qsizetype bufferBytes) {
    ReleaseSource();
    ending_ = Ending::none;
    bytesArrived_ = 0;
    watch_.emplace(static_cast<std::uint32_t>(format.bytesForDuration(1'000'000)));
    clock_.start();

    source_ = new QAudioSource(device, format);
    if (bufferBytes > 0) {
        source_->setBufferSize(bufferBytes);
    }
    arriving_ = source_->start();
    if (arriving_ == nullptr || source_->error() != QAudio::NoError) {
        ReleaseSource();
        return false;
    }
    QObject::connect(arriving_, &QIODevice::readyRead, &threadContext_,
                     [this] { TakeArrivedSound(); });
    QObject::connect(source_, &QAudioSource::stateChanged, &threadContext_, [this](QAudio::State) {
        if (IsDeviceFailure(source_->error())) {
            End(Ending::deviceLost);
        }
    });
    return true;
}

void InputStream::Stop() {
    TakeArrivedSound();
    ReleaseSource();
}

void InputStream::TakeArrivedSound() {
    if (arriving_ == nullptr || ending_ != Ending::none) {
        return;
    }
    // Only what read() fills is used, so the piece is not cleared first.
    std::array<std::uint8_t, 16384> piece;
    qint64 got = 0;
    std::uint64_t took = 0;
    bool overflowed = false;
    while ((got = arriving_->read(reinterpret_cast<char*>(piece.data()), piece.size())) > 0) {
        const auto count = static_cast<std::size_t>(got);
        overflowed = ring_.Write(std::span(piece.data(), count)) > 0 || overflowed;
        took += count;
    }
    bytesArrived_ += took;
    if (overflowed) {
        End(Ending::ringOverflow);
    } else if (watch_->SoundDropped(bytesArrived_, clock_.nsecsElapsed() / 1000)) {
        End(Ending::soundDropped);
    } else if (took > 0) {
        arrived_();
    }
}

void InputStream::End(Ending why) {
    // The first reason stands: the source may report more state changes
    // before it is let go.
    if (ending_ != Ending::none) {
        return;
    }
    ending_ = why;
    // This runs inside a signal of the source, which stopping would delete;
    // it goes from the event loop instead, before any later call reaches it.
    QMetaObject::invokeMethod(
        &threadContext_, [this] { ReleaseSource(); }, Qt::QueuedConnection);
    arrived_();
}

void InputStream::ReleaseSource() {
    // Stopping emits a last state change, which must not count as a failure.
    if (source_ != nullptr) {
        QObject::disconnect(source_, nullptr, &threadContext_, nullptr);
    }
    if (arriving_ != nullptr) {
        QObject::disconnect(arriving_, nullptr, &threadContext_, nullptr);
    }
    arriving_ = nullptr;
    DisposeLater(source_);
}

}  // namespace audio
