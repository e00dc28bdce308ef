#include "tuner/live/live_tuner.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <utility>

namespace tuner {

namespace {

// Pieces of half a block: the server hands the sound over soon after it came.
constexpr int kPieceMs = 5;

}  // namespace

LiveTuner::LiveTuner(Reports reports)
    : reports_(std::move(reports)),
      source_(std::make_unique<audio::LiveSource>(
          audio::LiveSource::Reports{[this](std::span<const float> samples) { Read(samples); },
                                     [this](InputProblem problem) { Ended(problem); }})) {}

LiveTuner::~LiveTuner() {
    source_.reset();
    QCoreApplication::removePostedEvents(&context_);
}

InputProblem LiveTuner::Start() {
    source_->Stop();
    // The sound thread has let the old stream go: nothing reads it now.
    stream_.reset();
    ++generation_;
    {
        const std::lock_guard lock(mutex_);
        waiting_.clear();
    }
    return source_->Start(kPieceMs);
}

void LiveTuner::Stop() {
    source_->Stop();
}

void LiveTuner::Read(std::span<const float> samples) {
    // The rate is known once the source has started, by its first sound.
    if (stream_ == nullptr) {
        stream_ = std::make_unique<TunerStream>(source_->SampleRate());
    }
    std::vector<TunerReading> readings;
    stream_->Push(samples, readings);
    if (readings.empty()) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        waiting_.insert(waiting_.end(), readings.begin(), readings.end());
    }
    if (!deliveryPosted_.exchange(true)) {
        QMetaObject::invokeMethod(
            &context_, [this] { Deliver(); }, Qt::QueuedConnection);
    }
}

void LiveTuner::Ended(InputProblem problem) {
    QMetaObject::invokeMethod(
        &context_,
        [this, problem, generation = generation_.load()] {
            // A stream started since has nothing to do with it.
            if (generation == generation_) {
                Deliver();
                source_->Stop();
                reports_.ended(problem);
            }
        },
        Qt::QueuedConnection);
}

void LiveTuner::Deliver() {
    deliveryPosted_ = false;
    delivering_.clear();
    {
        const std::lock_guard lock(mutex_);
        std::swap(waiting_, delivering_);
    }
    if (!delivering_.empty()) {
        reports_.readings(delivering_);
    }
}

}  // namespace tuner
