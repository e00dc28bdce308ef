// File names that could break the output apart: the CSV and the JSON must still
// parse, and give every name back byte for byte.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli_runner.h"

namespace {

using testsupport::ScratchFolder;

using ::testing::ElementsAreArray;

// Each script prints, for each file block, the name it read as hex bytes, and
// fails when a row of readings does not have its 23 fields.
const char* const kReadCsvNames = R"(
import csv, io, sys
text = sys.stdin.buffer.read().decode('utf-8', 'surrogateescape')
for row in csv.reader(io.StringIO(text, newline='')):
    if len(row) == 1 and row[0].startswith('# '):
        print(row[0][2:].encode('utf-8', 'surrogateescape').hex())
    elif len(row) != 23:
        sys.exit('a row of %d fields: %r' % (len(row), row))
)";

const char* const kReadJsonNames = R"(
import json, sys
text = sys.stdin.buffer.read().decode('utf-8')
decoder, at = json.JSONDecoder(), 0
while text[at:].strip():
    document, end = decoder.raw_decode(text, at)
    print(document['file'].encode('utf-8', 'surrogateescape').hex())
    at = end
    while at < len(text) and text[at].isspace():
        at += 1
)";

// Lower-case digits, two a byte, match what hex() prints in the scripts. The loop variable is
// unsigned because a signed char of 0xff would widen to a negative int and print as ffffffff
// instead of ff.
std::string Hex(const std::string& bytes) {
    std::string hex;
    for (const unsigned char byte : bytes) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", byte);
        hex += digits;
    }
    return hex;
}

class HostileNames : public ::testing::Test {
  protected:
    // Writes a real sound under each name, so the names also pass through synth's command line.
    // The hex is taken of the whole path, since that is what analyze is given and prints. A
    // constructor cannot use ASSERT, which returns a value-less failure, so a failed synth is only
    // recorded here.
    HostileNames() {
        const std::vector<std::string> names = {
            "line\nbreak.wav",        "carriage\rreturn.wav",
            "comma, \"quoted\".wav",  "back\\slash \x01 tab\t.wav",
            "not utf-8 \xff\xfe.wav", "surrogate \xed\xa0\x80.wav",
            "cut short \xe6\x97.wav", "日本語の音.wav"};
        for (const std::string& name : names) {
            files.push_back(folder.File(name));
            EXPECT_EQ(RunCli({"synth", "--freq", "440", files.back()}).status, 0) << name;
            hexNames.push_back(Hex(files.back()));
        }
    }

    // One run takes all the files, in the order of hexNames, so the tests compare order and number
    // of names as well as their bytes.
    CliRun Analyse(const std::vector<std::string>& options) {
        std::vector<std::string> arguments{"analyze", "--hop", "8192"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.insert(arguments.end(), files.begin(), files.end());
        CliRun run = RunCli(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        return run;
    }

    ScratchFolder folder;
    std::vector<std::string> files;
    std::vector<std::string> hexNames;
};

TEST_F(HostileNames, CsvParsesAndGivesEveryNameBack) {
    const CliRun parsed = RunPython(kReadCsvNames, Analyse({}).out);
    ASSERT_EQ(parsed.status, 0) << parsed.err;
    EXPECT_THAT(Lines(parsed.out), ElementsAreArray(hexNames));
}

TEST_F(HostileNames, JsonParsesAndGivesEveryNameBack) {
    const CliRun parsed = RunPython(kReadJsonNames, Analyse({"--json"}).out);
    ASSERT_EQ(parsed.status, 0) << parsed.err;
    EXPECT_THAT(Lines(parsed.out), ElementsAreArray(hexNames));
}

TEST_F(HostileNames, PlainNamesKeepTheirPlainHeaderLine) {
    // A space alone calls for no quoting, so the first line is the bare path after the mark.
    const std::string plain = folder.File("plain name.wav");
    ASSERT_EQ(RunCli({"synth", "--freq", "440", plain}).status, 0);
    const CliRun run = RunCli({"analyze", plain, plain});
    EXPECT_EQ(Lines(run.out).front(), "# " + plain);
}

}  // namespace
