#pragma once

#include <QProcess>
#include <cstdint>
#include <vector>

// The sound server's own command-line clients, to hear what the Qt devices
// play and to play what they are to record, independently of Qt.

// Records the test sink's monitor with parec as 16-bit PCM.
class MonitorRecorder {
  public:
    bool Start(int rate, int channels);
    // Stops recording and returns everything recorded.
    std::vector<std::uint8_t> Stop();

  private:
    QProcess parec_;
};

// Plays 16-bit PCM into the test sink with pacat; returns once pacat has
// played all of it (false if pacat failed), running the event loop meanwhile.
bool PlayIntoSink(const std::vector<std::uint8_t>& bytes, int rate, int channels);
