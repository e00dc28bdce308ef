/*
 * Runs the command's analysis for a call from Python and returns its columns as numpy arrays. The
 * arguments are written out as a command line and parsed before any sound is read; the analysis
 * then fills a ReadingsTable with the interpreter lock released. A failure it reports comes back
 * as an opening state and a text, and becomes a Python exception once the lock is held again.
 */
#include "python/analyze_call.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <charconv>
#include <sstream>
#include <vector>

#include "cli/analyze_command.h"
#include "cli/sample_analysis.h"
#include "common/harmonic_count.h"
#include "pitch/note_naming.h"
#include "python/array_samples.h"
#include "python/call_errors.h"
#include "python/readings_table.h"

namespace py = pybind11;

namespace python {

const char* const kAnalyzeDoc =
    R"(The readings of every frame of a sound, exactly those of `quenmora-cli analyze`.

source    a path to any sound file the program opens, or a numpy array of
          samples: int16, or float with full scale 1.0 (read as the program
          reads a float WAV file), one-dimensional for mono or with two
          columns for stereo
rate      the sample rate of an array, in Hz; not given with a path
frame     sample frames per analysis frame: 256, 512, 1024 or 2048
hop       sample frames from one frame to the next; half the frame when None
max_freq  upper frequency of the spectrum in Hz, which bounds the search
detector  "window", the detector of the program's main window, or "precise",
          which reads the pitch to 0.01 Hz with a confidence and the note
a4        the pitch of A4 in Hz (400 ... 480) the precise detector names
          notes against
threads   threads for the analysis; 0 takes one per processor

Returns a dict of numpy arrays, one entry per frame:
  "time_s"     the frame's start in seconds
  "offset"     its start in bytes of the sound's 16-bit data
  "pitch_hz"   the pitch read-out in whole Hz (the precise detector's to two
               decimals), NaN where no fundamental was found
  "harmonics"  frames x 20, the levels 0 ... 100 of harmonics 1 ... 20; NaN
               where no fundamental was found
and with detector="precise" also
  "confidence" 0 ... 1, how sure the detector is that the frame has a pitch
  "cents"      how far the pitch lies above (+) or below (-) its note, NaN
               without a pitch
  "note"       the nearest note ("A4", "C#3"), "" without a pitch
The command prints the confidence to 2 decimals and the cents to 1; here
they are as the detector read them.

Raises OSError when the file cannot be read, ValueError for arguments the
program refuses and for a sound it cannot analyse (for example one shorter
than a frame). The computation runs without the global interpreter lock.)";

namespace {

// The shortest text that reads back as the same double, whatever the locale: 2000.0 becomes
// "2000", and 440.5 stays "440.5".
std::string Number(double value) {
    std::array<char, 64> text{};
    const auto end = std::to_chars(text.begin(), text.end(), value).ptr;
    return {text.data(), end};
}

// The command line the call stands for, so that the arguments are checked,
// and refused, by the command's own rules.
cli::AnalyzeOptions ParseOptions(const AnalyzeSettings& settings, const std::string& operand) {
    std::vector<std::string> arguments{
        "--frame",   std::to_string(settings.frame),   "--max-freq", Number(settings.maxFreq),
        "--threads", std::to_string(settings.threads), "--detector", settings.detector};
    if (settings.hop) {
        arguments.insert(arguments.end(), {"--hop", std::to_string(*settings.hop)});
    }
    // The command refuses an A4 that names no notes; the default stands for none.
    if (settings.detector == "precise" || settings.a4 != pitch::kDefaultA4Hz) {
        arguments.insert(arguments.end(), {"--a4", Number(settings.a4)});
    }
    // The "--" ends the options, so a file named "-a.wav" is still taken as the operand.
    arguments.insert(arguments.end(), {"--", operand});
    return cli::ParseAnalyzeOptions(arguments);
}

template <typename T>
py::array_t<T> ToArray(const std::vector<T>& values) {
    // Without a base object pybind11 copies the values, so the array may outlive the table.
    return py::array_t<T>(static_cast<py::ssize_t>(values.size()), values.data());
}

py::dict ToDict(const ReadingsTable& table) {
    py::dict readings;
    readings["time_s"] = ToArray(table.seconds);
    readings["offset"] = ToArray(table.offset);
    readings["pitch_hz"] = ToArray(table.pitch);
    py::array_t<double> harmonics(
        {static_cast<py::ssize_t>(table.offset.size()), py::ssize_t{common::kHarmonicCount}});
    // The table holds the levels row by row, as the new array lays them out, so one straight copy
    // fills it. The table must have exactly kHarmonicCount values per frame: a longer column would
    // write past the array's end, a shorter one would leave entries unset.
    std::copy(table.harmonics.begin(), table.harmonics.end(), harmonics.mutable_data());
    readings["harmonics"] = harmonics;
    if (table.precise) {
        readings["confidence"] = ToArray(table.confidence);
        readings["cents"] = ToArray(table.cents);
        // The type "U" makes fixed-width text as wide as the longest note: "A4" and "C#3" give
        // three characters per entry.
        readings["note"] =
            py::module_::import("numpy").attr("array")(py::cast(table.note), py::str("U"));
    }
    return readings;
}

void RaiseFailure(cli::AnalysisOpening opening, const std::string& told) {
    if (opening == cli::AnalysisOpening::Unreadable) {
        // error_already_set carries the Python error set just before it, so the two statements
        // belong together and need the interpreter lock.
        PyErr_SetString(PyExc_OSError, MessagesOf(told).c_str());
        throw py::error_already_set();
    }
    throw py::value_error(MessagesOf(told));
}

std::uint32_t SampleRate(std::optional<std::int64_t> rate) {
    if (!rate) {
        throw py::value_error("an array needs its sample rate: rate=...");
    }
    // Compared in 64 bits before the cast: 4294967296 is refused here instead of wrapping round to
    // 0.
    if (*rate <= 0 || *rate > UINT32_MAX) {
        throw py::value_error("invalid sample rate " + std::to_string(*rate) +
                              ": expected a whole number of Hz above 0");
    }
    return static_cast<std::uint32_t>(*rate);
}

}  // namespace

py::dict Analyze(const py::object& source, std::optional<std::int64_t> rate,
                 const AnalyzeSettings& settings) {
    ReadingsTable table;
    std::ostringstream told;
    cli::AnalysisOpening opening = cli::AnalysisOpening::Opened;
    if (py::isinstance<py::array>(source)) {
        // The word "array" fills the place of the path. Arguments and rate are checked before the
        // samples are copied, so a call refused for either costs no conversion.
        const cli::AnalyzeOptions options = ParseOptions(settings, "array");
        const std::uint32_t sampleRate = SampleRate(rate);
        // `taken` owns its copy, so the analysis touches no numpy memory once the lock is
        // released.
        const ArraySamples taken = TakeArraySamples(source.cast<py::array>());
        // Ends with the branch, also when the analysis throws, so the lock is held again before a
        // Python exception is made.
        const py::gil_scoped_release unlocked;
        opening = cli::AnalyseSamples({taken.samples, taken.channels, sampleRate}, "array", options,
                                      table, told);
    } else {
        if (rate) {
            throw py::value_error("rate is given only with an array: a file has its own");
        }
        // The name's bytes as the file system has them, whatever their encoding.
        const std::string path =
            py::module_::import("os").attr("fsencode")(source).cast<py::bytes>();
        const cli::AnalyzeOptions options = ParseOptions(settings, path);
        const py::gil_scoped_release unlocked;
        opening = cli::AnalyseFile(path, options, table, told);
    }
    if (opening != cli::AnalysisOpening::Opened) {
        RaiseFailure(opening, told.str());
    }
    return ToDict(table);
}

}  // namespace python
