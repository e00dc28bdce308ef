/*
 * Runs the tuner over a sound file or a live input and writes each reading as a line of JSON.
 * RunTune settles the tuning first, so a scale that cannot be used ends the run before any sound
 * is opened. It then binds the tuning and the output stream into one sink, which both TuneFile and
 * the live callback feed, so the two sources print alike.
 */
#include "cli/tune_command.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/headless_workspace.h"
#include "cli/precise_walk.h"
#include "cli/program_name.h"
#include "cli/tune_messages.h"
#include "common/rounding.h"
#include "tuner/tuner_settings.h"
#include "tuner/tuner_stream.h"
#include "tuning/note_reading.h"

namespace cli {

namespace {

// The file's sound is handed to the stream in pieces of this many sample
// frames, as the live input hands it over.
constexpr std::size_t kPieceFrames = 1024;
constexpr double kLowestRate = 1000.0;

// `value` to `decimals` places, rounded half to even, and never "-0.0".
std::string Fixed(double value, int decimals) {
    // With 2 decimals the scale is 100, so 0.125 becomes 12.5, rounds to the even 12 and prints as
    // 0.12.
    const double scale = std::pow(10.0, decimals);
    // Adding zero turns a negative zero into a positive one.
    const double rounded = static_cast<double>(common::RoundEven(value * scale)) / scale + 0.0;
    // RoundEven gives 0 for NaN and stays within int64, so the text is a plain number, as JSON
    // requires, and fits in 32 bytes for the 1 to 3 decimals asked for here.
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
    return text;
}

std::string ReadingLine(const tuner::TunerReading& reading, const tuning::Tuning& tuning) {
    std::string line = "{\"time_s\":" + Fixed(reading.timeS, 3);
    if (reading.Voiced()) {
        const tuning::NoteReading note = tuning::ReadNote(reading.hz, tuning);
        line += ",\"hz\":" + Fixed(reading.hz, 2) + ",\"note\":\"" + note.name +
                "\",\"cents\":" + Fixed(note.cents, 1);
    } else {
        // Without a pitch the three keys stay, with null values, so every line has the same keys.
        line += ",\"hz\":null,\"note\":null,\"cents\":null";
    }
    line += ",\"confidence\":" + Fixed(reading.confidence, 2) +
            ",\"level_db\":" + Fixed(reading.levelDb, 1) + "}\n";
    return line;
}

std::optional<tuning::Tuning> TuningOf(const TuneOptions& options, std::ostream& err) {
    tuner::TunerSettings settings;
    settings.a4Hz = options.a4Hz;
    settings.transposition = options.transposition;
    settings.scalePath = options.scale;
    settings.scaleReference = options.scaleRoot;
    const tuner::TuningLoad load = tuner::LoadTuning(settings);
    if (load.scaleProblem) {
        err << kProgramName << ": " << options.scale << ": " << ScaleLoadMessage(*load.scaleProblem)
            << std::endl;
        return std::nullopt;
    }
    return load.tuning;
}

int TuneFile(const TuneOptions& options, const ReadingSink& sink, std::ostream& err) {
    HeadlessWorkspace workspace(err);
    workspace.Dialogs().SetSubject(options.file);
    workspace::TFormMain& form = workspace.Form();
    if (!form.OpenDroppedFile(options.file)) {
        return 1;
    }
    // This refers into the form, so the workspace must live as long as it is used.
    const wavfile::WaveFormat& format = form.waveFormat;
    const bool readable = format.nSamplesPerSec >= kLowestRate && format.nBlockAlign > 0 &&
                          (format.wBitsPerSample == 8 || format.wBitsPerSample == 16);
    // A format that fails the test gives an empty vector too, so it shares the message below with
    // a sound that holds no samples.
    const std::vector<float> samples =
        readable ? PreciseSamples(options.file, form) : std::vector<float>{};
    if (samples.empty()) {
        err << kProgramName << ": " << options.file << ": " << kUnreadableSound << std::endl;
        return 1;
    }
    std::span<const float> rest(samples);
    if (options.seconds) {
        // Half a second at 44100 Hz is 22050 samples, and a fraction of a sample is dropped. The
        // minimum is needed because first() must not be asked for more than the span holds.
        rest = rest.first(std::min(
            rest.size(), static_cast<std::size_t>(*options.seconds * format.nSamplesPerSec)));
    }
    tuner::TunerStream stream(format.nSamplesPerSec);
    std::vector<tuner::TunerReading> readings;
    while (!rest.empty()) {
        // The last piece may be shorter: 2500 samples go out as 1024, 1024 and 452.
        const std::span<const float> piece = rest.first(std::min(rest.size(), kPieceFrames));
        rest = rest.subspan(piece.size());
        // The vector is reused between pieces and emptied here so that no reading reaches the sink
        // twice.
        readings.clear();
        stream.Push(piece, readings);
        for (const tuner::TunerReading& reading : readings) {
            sink(reading);
        }
    }
    return 0;
}

}  // namespace

int RunTune(const TuneOptions& options, const LiveTuning& live, std::ostream& out,
            std::ostream& err) {
    const std::optional<tuning::Tuning> tuning = TuningOf(options, err);
    if (!tuning) {
        return 1;
    }
    // The sink holds the tuning and the stream by reference, so it must not be kept after this
    // function returns.
    const ReadingSink print = [&](const tuner::TunerReading& reading) {
        out << ReadingLine(reading, *tuning);
        // Each reading goes out as it comes, for a program reading the pipe.
        out.flush();
    };
    if (!options.file.empty()) {
        return TuneFile(options, print, err);
    }
    if (!live) {
        err << kProgramName << ": " << kNoLiveInput << std::endl;
        return 1;
    }
    return live(options.seconds, print, err);
}

}  // namespace cli
