#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "audio/qt/live_source.h"
#include "tuner/tuner_reading.h"
#include "tuner/tuner_stream.h"

namespace tuner {

using InputProblem = audio::LiveSource::Problem;

// The tuner on the desktop's default input: the sound is read on the input's
// sound thread, block by block through the tuner's stream, and the readings
// come back to the thread that made the tuner, a batch at a time.
class LiveTuner {
  public:
    // Called on the thread that made the tuner, with its event loop running.
    struct Reports {
        std::function<void(std::span<const TunerReading>)> readings;
        // Once when the input stops working by itself.
        std::function<void(InputProblem)> ended;
    };

    explicit LiveTuner(Reports reports);
    ~LiveTuner();
    LiveTuner(const LiveTuner&) = delete;
    LiveTuner& operator=(const LiveTuner&) = delete;

    // Starts reading from the beginning of a new stream; none when it runs.
    InputProblem Start();
    void Stop();
    bool Running() const { return source_->Running(); }
    int SampleRate() const { return source_->SampleRate(); }

  private:
    // Sound thread.
    void Read(std::span<const float> samples);
    void Ended(InputProblem problem);
    // Own thread.
    void Deliver();

    Reports reports_;
    QObject context_;
    std::unique_ptr<TunerStream> stream_;
    std::mutex mutex_;
    std::vector<TunerReading> waiting_;
    std::vector<TunerReading> delivering_;
    std::atomic<bool> deliveryPosted_ = false;
    std::atomic<int> generation_ = 0;
    // Last, so that its sound thread has ended before the rest goes.
    std::unique_ptr<audio::LiveSource> source_;
};

}  // namespace tuner
