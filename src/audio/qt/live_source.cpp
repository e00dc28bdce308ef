/*
 * Captures the default input and hands it on as mono float samples. Start chooses the format on
 * the caller's thread and opens the stream through thread_.Run; from then on the stream fills the
 * ring and calls HandOn, which empties it, mixes the channels and passes the result to
 * reports_.take. Start stops any earlier capture before it touches the format, the ring or
 * endReported_, since HandOn uses all three on the sound thread.
 */
#include "audio/qt/live_source.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <cstring>
#include <utility>

#include "audio/qt/default_source_probe.h"

namespace audio {

namespace {

// A second of sound at the highest rates: the sound thread drains it far sooner.
constexpr std::size_t kRingBytes = 1024 * 1024;

// Mono floats suit the reader; a device that will not give them gives its own.
QAudioFormat FormatFor(const QAudioDevice& device) {
    QAudioFormat format = device.preferredFormat();
    QAudioFormat wanted = format;
    wanted.setChannelCount(1);
    wanted.setSampleFormat(QAudioFormat::Float);
    return device.isFormatSupported(wanted) ? wanted : format;
}

// Qt offers no device for a missing server, an empty one or one whose default
// source is a monitor alike; the server tells them apart.
LiveSource::Problem WhyNoDevice() {
    switch (ProbeDefaultSource()) {
        case DefaultSource::noServer:
            return LiveSource::Problem::noServer;
        case DefaultSource::monitor:
            return LiveSource::Problem::monitorOnly;
        // A source the server calls usable still ends up as noDevice, since Qt offered nothing to
        // open.
        case DefaultSource::none:
        case DefaultSource::usable:
            break;
    }
    return LiveSource::Problem::noDevice;
}

float SampleAt(const std::uint8_t* bytes, QAudioFormat::SampleFormat format) {
    switch (format) {
        case QAudioFormat::UInt8:
            // Unsigned samples rest at 128: 0 becomes -1, 128 becomes 0 and 255 becomes about
            // 0.992.
            return (static_cast<float>(*bytes) - 128.0F) / 128.0F;
        case QAudioFormat::Int16: {
            std::int16_t value = 0;
            std::memcpy(&value, bytes, sizeof value);
            return static_cast<float>(value) / 32768.0F;
        }
        case QAudioFormat::Int32: {
            std::int32_t value = 0;
            std::memcpy(&value, bytes, sizeof value);
            return static_cast<float>(static_cast<double>(value) / 2147483648.0);
        }
        case QAudioFormat::Float: {
            float value = 0;
            std::memcpy(&value, bytes, sizeof value);
            return value;
        }
        default:
            return 0.0F;
    }
}

}  // namespace

LiveSource::LiveSource(Reports reports)
    : reports_(std::move(reports)),
      ring_(kRingBytes),
      stream_(thread_.Context(), ring_, [this] { HandOn(); }) {}

LiveSource::~LiveSource() {
    // Runs while all members still exist, so the stream is released on its own thread before
    // stream_ and then thread_ are destroyed.
    Stop();
}

LiveSource::Problem LiveSource::Start(int pieceMs) {
    Stop();
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) {
        return WhyNoDevice();
    }
    format_ = FormatFor(device);
    ring_.Clear();
    endReported_ = false;
    // The format counts in microseconds: 20 ms of mono float at 48 kHz is 960 frames, or 3840
    // bytes.
    const qsizetype pieceBytes = format_.bytesForDuration(pieceMs * 1000);
    bool started = false;
    // The lambda writes to a local by reference that is read right after, so this relies on Run
    // returning only once the lambda has finished.
    thread_.Run([&] { started = stream_.Start(device, format_, pieceBytes); });
    running_ = started;
    return started ? Problem::none : Problem::notStarted;
}

void LiveSource::Stop() {
    if (running_) {
        // Stopping first takes in what has arrived, so HandOn may call the reports once more
        // during this call.
        thread_.Run([this] { stream_.Stop(); });
    }
    running_ = false;
}

void LiveSource::HandOn() {
    const int frameBytes = format_.bytesPerFrame();
    const int sampleBytes = format_.bytesPerSample();
    const int channels = format_.channelCount();
    // Rounded down to whole frames: with 4-byte frames, 4098 waiting bytes give a read of 4096,
    // and the other 2 wait for the next call.
    bytes_.resize(ring_.Size() / static_cast<std::size_t>(frameBytes) *
                  static_cast<std::size_t>(frameBytes));
    const std::size_t got = ring_.Read(bytes_);
    samples_.resize(got / static_cast<std::size_t>(frameBytes));
    for (std::size_t frame = 0; frame < samples_.size(); ++frame) {
        const std::uint8_t* at = bytes_.data() + frame * static_cast<std::size_t>(frameBytes);
        float sum = 0.0F;
        for (int channel = 0; channel < channels; ++channel) {
            sum += SampleAt(at + channel * sampleBytes, format_.sampleFormat());
        }
        // The average rather than the sum keeps the mix in range: 0.5 and 1.0 give 0.75.
        samples_[frame] = sum / static_cast<float>(channels);
    }
    if (!samples_.empty()) {
        reports_.take(samples_);
    }
    // Checked after the samples are handed on, so the last sound reaches take before ended is
    // called. A ring overflow is reported as soundDropped too.
    const InputStream::Ending ending = stream_.CurrentEnding();
    if (ending != InputStream::Ending::none && !endReported_) {
        endReported_ = true;
        reports_.ended(ending == InputStream::Ending::deviceLost ? Problem::deviceLost
                                                                 : Problem::soundDropped);
    }
}

}  // namespace audio
