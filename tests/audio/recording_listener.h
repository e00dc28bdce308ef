#pragma once

#include <vector>

#include "audio/devices.h"

// Remembers every completion it is handed, in order, with what the header
// reported at that moment.
struct RecordingListener : audio::DeviceListener {
    struct Completion {
        bool output;
        audio::WaveHeader* header;
        std::uint32_t bytesRecorded;
    };

    void OutputBlockDone(audio::WaveHeader* header) override {
        completions.push_back({true, header, header->bytesRecorded});
    }
    void InputBlockFilled(audio::WaveHeader* header) override {
        completions.push_back({false, header, header->bytesRecorded});
    }

    std::vector<Completion> completions;
};
