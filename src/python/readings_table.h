#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/readings_writer.h"
#include "common/harmonic_count.h"

namespace python {

// The rows of one analysed sound, column by column, as the module hands them
// out: a pitch of NaN, and harmonic levels of NaN, for a frame without a
// fundamental, where the command's output leaves them empty. The pitch is the
// value the command prints; the precise detector's confidence and cents are
// kept as read, which the command rounds to 2 and 1 decimals.
class ReadingsTable final : public cli::ReadingsWriter {
  public:
    void BeginFile(const std::string&) override {}
    void Frame(const cli::FrameRow& row) override;
    void EndFile() override {}

    std::vector<std::int64_t> offset;
    std::vector<double> seconds;
    std::vector<double> pitch;
    // common::kHarmonicCount values per frame, frame after frame.
    std::vector<double> harmonics;
    // The precise detector's, when it read the frames: the confidence of
    // every frame, and for frames with a pitch the nearest note and the cents
    // off it (NaN and "" without).
    bool precise = false;
    std::vector<double> confidence;
    std::vector<double> cents;
    std::vector<std::string> note;
};

}  // namespace python
