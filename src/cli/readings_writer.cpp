/*
 * Formats analysis rows as CSV, as one JSON document per file, or as one JSON object per line. A
 * caller makes one of the writers and, for each file, calls BeginFile, then Frame for each row,
 * then EndFile, which flushes the stream. Each writer builds a row in its own Line and sends it
 * out whole. The two JSON writers share AppendFrameMembers, so their frame members stay alike.
 */
#include "cli/readings_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "cli/name_escaping.h"
#include "common/harmonic_count.h"

namespace cli {

namespace {

// Rows are built in one reused buffer and written with one call, since a large
// batch writes millions of numbers.
class Line {
  public:
    // Empties the text but normally leaves the string its storage, which is what makes reusing the
    // buffer pay.
    void Clear() { text_.clear(); }
    const std::string& Text() const { return text_; }

    Line& operator<<(std::string_view part) {
        text_ += part;
        return *this;
    }
    Line& operator<<(char c) {
        text_ += c;
        return *this;
    }
    Line& Number(std::int32_t value) {
        std::array<char, 16> digits{};
        const auto end = std::to_chars(digits.begin(), digits.end(), value).ptr;
        text_.append(digits.data(), end);
        return *this;
    }
    Line& Seconds(double value) { return Fixed(value, 6); }
    // Never "-0.0": a value that rounds to zero is written as zero.
    Line& Fixed(double value, int decimals) {
        // Half a unit of the last decimal. With one decimal it is 0.05, so -0.04 is written as 0.0
        // while -0.06 is written as -0.1.
        const double half = 0.5 * std::pow(10.0, -decimals);
        if (value < 0.0 && value > -half) {
            value = 0.0;
        }
        std::array<char, 64> digits{};
        const auto end =
            std::to_chars(digits.begin(), digits.end(), value, std::chars_format::fixed, decimals)
                .ptr;
        text_.append(digits.data(), end);
        return *this;
    }

  private:
    std::string text_;
};

constexpr int kConfidenceDecimals = 2;
constexpr int kCentsDecimals = 1;

class CsvWriter final : public ReadingsWriter {
  public:
    CsvWriter(std::ostream& out, bool headed, Detector detector)
        : out_(out), headed_(headed), detector_(detector) {}

    void BeginFile(const std::string& name) override {
        if (headed_) {
            out_ << CsvRecord("# " + name) << '\n';
        }
        out_ << "offset,time_s,pitch_hz";
        // The heading follows detector_, but the cells in Frame follow row.precise, so the rows
        // must come from the detector given to the constructor or the columns would not line up.
        if (detector_ == Detector::Precise) {
            out_ << ",confidence,note,cents";
        }
        for (int h = 1; h <= common::kHarmonicCount; ++h) {
            out_ << ",h" << h;
        }
        out_ << '\n';
    }

    void Frame(const FrameRow& row) override {
        line_.Clear();
        line_.Number(row.offset) << ',';
        line_.Seconds(row.seconds) << ',' << row.pitch;
        if (row.precise) {
            line_ << ',';
            line_.Fixed(row.precise->confidence, kConfidenceDecimals) << ',';
            // A frame without a pitch still gets its commas, so that later columns stay in place:
            // a confidence of 0.12 is followed by an empty note and empty cents, as `0.12,,`.
            if (row.HasPitch()) {
                line_ << row.precise->note << ',';
                line_.Fixed(row.precise->cents, kCentsDecimals);
            } else {
                line_ << ',';
            }
        }
        for (const std::int32_t level : row.levels) {
            line_ << ',';
            if (row.HasPitch()) {
                line_.Number(level);
            }
        }
        line_ << '\n';
        out_ << line_.Text();
    }

    void EndFile() override { out_.flush(); }

  private:
    std::ostream& out_;
    bool headed_;
    Detector detector_;
    Line line_;
};

// The members of one frame's JSON object after its opening brace.
void AppendFrameMembers(Line& line, const FrameRow& row) {
    // The callers write the opening brace, because JsonLinesWriter puts the file's name before
    // these members. The closing brace is written here.
    line << "\"offset\":";
    line.Number(row.offset) << ",\"time_s\":";
    line.Seconds(row.seconds) << ",\"pitch_hz\":";
    // The pitch is kept as text and goes in without quotes, so it must already read as a JSON
    // number.
    line << (row.HasPitch() ? row.pitch : "null");
    if (row.precise) {
        line << ",\"confidence\":";
        line.Fixed(row.precise->confidence, kConfidenceDecimals);
        if (row.HasPitch()) {
            line << ",\"note\":\"" << row.precise->note << "\",\"cents\":";
            line.Fixed(row.precise->cents, kCentsDecimals);
        } else {
            line << ",\"note\":null,\"cents\":null";
        }
    }
    if (row.HasPitch()) {
        line << ",\"harmonics\":[";
        for (std::size_t h = 0; h < row.levels.size(); ++h) {
            if (h > 0) {
                line << ',';
            }
            line.Number(row.levels[h]);
        }
        line << "]}";
    } else {
        line << ",\"harmonics\":null}";
    }
}

class JsonWriter final : public ReadingsWriter {
  public:
    explicit JsonWriter(std::ostream& out) : out_(out) {}

    void BeginFile(const std::string& name) override {
        out_ << "{\"file\":" << JsonName(name) << ",\"frames\":[";
        first_ = true;
    }

    void Frame(const FrameRow& row) override {
        line_.Clear();
        // The comma goes before each frame except the first, so none is left after the last. A
        // file without frames still closes as a valid empty array.
        line_ << (first_ ? "\n" : ",\n") << '{';
        AppendFrameMembers(line_, row);
        out_ << line_.Text();
        first_ = false;
    }

    void EndFile() override { out_ << "\n]}\n" << std::flush; }

  private:
    std::ostream& out_;
    Line line_;
    bool first_ = true;
};

class JsonLinesWriter final : public ReadingsWriter {
  public:
    explicit JsonLinesWriter(std::ostream& out) : out_(out) {}

    void BeginFile(const std::string& name) override {
        // Escapes the name once per file instead of once per row. Nothing is written yet, so a
        // file without frames yields no line at all.
        prefix_ = "{\"file\":" + JsonName(name) + ',';
    }

    void Frame(const FrameRow& row) override {
        line_.Clear();
        line_ << prefix_;
        AppendFrameMembers(line_, row);
        line_ << '\n';
        out_ << line_.Text();
    }

    void EndFile() override { out_.flush(); }

  private:
    std::ostream& out_;
    std::string prefix_;
    Line line_;
};

}  // namespace

// The writer keeps a reference to `out`, so the stream must outlive it; the same holds for the two
// makers below.
std::unique_ptr<ReadingsWriter> MakeCsvWriter(std::ostream& out, bool headed, Detector detector) {
    return std::make_unique<CsvWriter>(out, headed, detector);
}

std::unique_ptr<ReadingsWriter> MakeJsonWriter(std::ostream& out) {
    return std::make_unique<JsonWriter>(out);
}

std::unique_ptr<ReadingsWriter> MakeJsonLinesWriter(std::ostream& out) {
    return std::make_unique<JsonLinesWriter>(out);
}

}  // namespace cli
