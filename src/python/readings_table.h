#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "cli/readings_writer.h"
#include "common/harmonic_count.h"

namespace python {

// The rows of one analysed sound, column by column, as the module hands them
// out: a pitch of NaN, and harmonic levels of NaN, for a frame without a
// fundamental, where the command's output leaves them empty.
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
};

}  // namespace python
