#pragma once

#include <gtest/gtest.h>

#include <string>

// Starts a private headless PulseAudio server (scripts/test-sound-server.sh)
// before the first test and points this process at it, so that the Qt sound
// backend meets the server's null sink and nothing is played on a real card.
// Must be in place before anything touches Qt Multimedia, which connects to
// its server once per process. With `monitorOnly` the sink's monitor is the
// only source and the default, as on a machine without a microphone.
class SoundServerEnvironment : public ::testing::Environment {
  public:
    enum class Sources { monitorAsSource, monitorOnly };
    explicit SoundServerEnvironment(Sources sources = Sources::monitorAsSource)
        : sources_(sources) {}

    void SetUp() override;
    void TearDown() override;

  private:
    Sources sources_;
    std::string serverDir_;
};
