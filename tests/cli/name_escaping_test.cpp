/*
 * Pins how a file name is written into the two output formats. JSON strings must stay valid UTF-8
 * whatever bytes the name holds, while a CSV record is left as it is unless a character in it
 * would split it.
 */
#include "cli/name_escaping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cli {
namespace {

struct EscapeCase {
    std::string name;
    std::string json;
};

TEST(JsonName, KeepsUtf8AndEscapesEachByteOutsideIt) {
    const std::vector<EscapeCase> cases = {
        {"plain.wav", R"("plain.wav")"},
        {"a\"b\\c", R"("a\"b\\c")"},
        {"tab\tline\n\x1f", R"("tab\u0009line\u000a\u001f")"},
        {"\xe9\x9f\xb3 \xf0\x9f\x8e\xb5", "\"\xe9\x9f\xb3 \xf0\x9f\x8e\xb5\""},  // 音 and a note
        {"\xff", R"("\udcff")"},
        {"\xc0\xaf", R"("\udcc0\udcaf")"},                      // an overlong '/'
        {"\xed\xa0\x80", R"("\udced\udca0\udc80")"},            // a surrogate
        {"\xf4\x90\x80\x80", R"("\udcf4\udc90\udc80\udc80")"},  // beyond U+10FFFF
        {"\xe9\x9f", R"("\udce9\udc9f")"},                      // cut short at the end
        {"\xe9\x9fx", R"("\udce9\udc9fx")"},                    // cut short before ASCII
    };
    for (const EscapeCase& c : cases) {
        EXPECT_EQ(JsonName(c.name), c.json) << c.json;
    }
}

TEST(CsvRecord, QuotesOnlyWhatWouldSplitTheRecord) {
    EXPECT_EQ(CsvRecord("# plain name.wav"), "# plain name.wav");
    EXPECT_EQ(CsvRecord("# a,b.wav"), "\"# a,b.wav\"");
    // Inside a quoted record each quote is doubled, so a reader can tell it from the closing one.
    EXPECT_EQ(CsvRecord("# say \"hi\".wav"), "\"# say \"\"hi\"\".wav\"");
    EXPECT_EQ(CsvRecord("# two\nlines\r.wav"), "\"# two\nlines\r.wav\"");
}

}  // namespace
}  // namespace cli
