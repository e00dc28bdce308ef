#pragma once

#include <QObject>
#include <QThread>
#include <functional>

namespace audio {

// A thread with an event loop of its own for a sound stream, so that the
// stream is fed and drained on time however long the GUI thread is busy.
// Work is handed to it as functions; `Context()` lives on it and is the
// parent-free home of the stream's objects and timers.
class SoundThread {
  public:
    SoundThread();
    // Runs the event loop out and waits for the thread to end.
    ~SoundThread();
    SoundThread(const SoundThread&) = delete;
    SoundThread& operator=(const SoundThread&) = delete;

    // Runs `work` on the sound thread and waits until it is done. The sound
    // thread never waits for the GUI thread, so this cannot deadlock.
    void Run(const std::function<void()>& work);
    QObject& Context() { return *context_; }

  private:
    QThread thread_;
    QObject* context_;
};

}  // namespace audio
