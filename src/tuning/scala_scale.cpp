/*
 * Reads a Scala scale into cents above its first note, stopping at the first problem.
 * ReadScalaFile loads the whole file and hands the text to ParseScala, which draws lines from
 * ScalaLines in a fixed order: description, count, then one line for each note. Lines after the
 * last counted note are not looked at.
 */
#include "tuning/scala_scale.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "tuning/cents.h"

namespace tuning {

namespace {

// Far more notes than any scale has; a larger count is a broken file.
constexpr std::uint32_t kMostNotes = 65536;

// The lines of a file that are not comments, with their numbers.
class ScalaLines {
  public:
    // Holds only a view, so the text must outlive this object and the lines it hands out.
    explicit ScalaLines(std::string_view text) : rest_(text) {}

    // Comment lines are skipped but still counted, so Number() matches the line in the file. Blank
    // lines are handed out, since a description may be empty; where a count or a note is due, a
    // blank line fails to parse.
    bool Next(std::string_view& line) {
        while (!rest_.empty()) {
            const std::size_t end = rest_.find('\n');
            line = rest_.substr(0, end);
            rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
            ++number_;
            // Files with CRLF line ends leave a '\r' here, which would otherwise stick to a value
            // such as "2" and make it unreadable.
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            if (line.empty() || line.front() != '!') {
                return true;
            }
        }
        return false;
    }
    int Number() const { return number_; }

  private:
    std::string_view rest_;
    int number_ = 0;
};

std::string_view FirstWord(std::string_view line) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return {};
    }
    line.remove_prefix(start);
    return line.substr(0, line.find_first_of(" \t"));
}

template <typename Number>
bool ParseWhole(std::string_view text, Number& value) {
    // from_chars is content with a leading number, so the end is checked too: "12x" is refused, as
    // is a value too large for the type.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

// Returns nothing on success, with the result in `cents`; a returned problem means the note can't
// be used.
std::optional<ScalaProblem> ParseNote(std::string_view word, double& cents) {
    if (word.find('.') != std::string_view::npos) {
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), cents);
        const bool whole = error == std::errc{} && end == word.data() + word.size();
        return whole && std::isfinite(cents) ? std::nullopt : std::optional(ScalaProblem::badNote);
    }
    const std::size_t slash = word.find('/');
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;
    // Without a slash the first substr takes the whole word and the denominator stays 1, so "2"
    // becomes 2/1, 1200 cents, and "5/4" about 386.31.
    if (!ParseWhole(word.substr(0, slash), numerator) ||
        (slash != std::string_view::npos && !ParseWhole(word.substr(slash + 1), denominator))) {
        return ScalaProblem::badNote;
    }
    if (numerator <= 0 || denominator <= 0) {
        return ScalaProblem::badRatio;
    }
    cents = CentsBetween(static_cast<double>(numerator), static_cast<double>(denominator));
    return std::nullopt;
}

ScalaParse Failure(ScalaProblem problem, int line) {
    return {std::nullopt, {problem, line}};
}

}  // namespace

ScalaParse ParseScala(std::string_view text) {
    ScalaLines lines(text);
    std::string_view line;
    ScalaScale scale;
    if (!lines.Next(line)) {
        return Failure(ScalaProblem::noCount, 0);
    }
    scale.description = std::string(line);
    if (!lines.Next(line)) {
        return Failure(ScalaProblem::noCount, 0);
    }
    std::uint32_t count = 0;
    // The count is unsigned, so "-1" fails to parse and is a bad count, as is one above the limit.
    if (!ParseWhole(FirstWord(line), count) || count > kMostNotes) {
        return Failure(ScalaProblem::badCount, lines.Number());
    }
    if (count == 0) {
        return Failure(ScalaProblem::noNotes, lines.Number());
    }
    // Each pass adds one note or returns, so a scale that gets through holds exactly `count`
    // notes.
    while (scale.cents.size() < count) {
        if (!lines.Next(line)) {
            return Failure(ScalaProblem::missingNote, 0);
        }
        double cents = 0.0;
        if (const auto problem = ParseNote(FirstWord(line), cents)) {
            return Failure(*problem, lines.Number());
        }
        scale.cents.push_back(cents);
    }
    return {std::move(scale), {}};
}

ScalaParse ReadScalaFile(const std::string& path) {
    // A folder opens as a stream too, and reads as nothing.
    std::error_code error;
    std::ifstream file(path, std::ios::binary);
    // The overload with an error code reports a missing path as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, error) || !file) {
        return Failure(ScalaProblem::unreadable, 0);
    }
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    if (file.bad()) {
        return Failure(ScalaProblem::unreadable, 0);
    }
    return ParseScala(text);
}

}  // namespace tuning
