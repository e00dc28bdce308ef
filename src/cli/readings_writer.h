#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/detector_option.h"
#include "cli/frame_row.h"

namespace cli {

// Writes the rows of the files analysed, one block per file.
class ReadingsWriter {
  public:
    virtual ~ReadingsWriter() = default;
    virtual void BeginFile(const std::string& name) = 0;
    virtual void Frame(const FrameRow& row) = 0;
    virtual void EndFile() = 0;
};

// Keeps every row, for callers that use the readings once the analysis is done.
class RowList final : public ReadingsWriter {
  public:
    void BeginFile(const std::string&) override {}
    void Frame(const FrameRow& row) override { rows.push_back(row); }
    void EndFile() override {}

    std::vector<FrameRow> rows;
};

// CSV: the header "offset,time_s,pitch_hz,h1,...,h20", or for the precise
// detector "offset,time_s,pitch_hz,confidence,note,cents,h1,...,h20", then one
// line per frame. With `headed`, each block starts with a line "# NAME", a
// CSV record of its own.
std::unique_ptr<ReadingsWriter> MakeCsvWriter(std::ostream& out, bool headed, Detector detector);

// One JSON document per file:
// {"file":NAME,"frames":[{"offset":0,"time_s":0.000000,"pitch_hz":440,"harmonics":[...]},...]}
// with null for the pitch and the harmonics of a frame without a fundamental;
// the precise detector's rows add "confidence", "note" and "cents" after the
// pitch, the last two null without one.
std::unique_ptr<ReadingsWriter> MakeJsonWriter(std::ostream& out);

// JSON Lines: one JSON object per frame, each naming its file,
// {"file":NAME,"offset":0,"time_s":0.000000,"pitch_hz":440,"harmonics":[...]}
// so that the lines of many files and many runs can be joined as they are.
std::unique_ptr<ReadingsWriter> MakeJsonLinesWriter(std::ostream& out);

}  // namespace cli
