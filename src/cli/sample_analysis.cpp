/*
 * Analyses samples held in memory by writing them to a WAV file in a temporary folder and passing
 * that file to AnalyseFile. A failure before that point is told on `err` and returned as
 * Unreadable, with the writer untouched. Messages from the analysis are collected first, so that
 * the temporary path in them can be replaced by the caller's name for the sound.
 */
#include "cli/sample_analysis.h"

#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>

#include "cli/program_name.h"
#include "main/messages.h"
#include "wavfile/wave_reader.h"
#include "wavfile/wave_writer.h"

namespace cli {

namespace {

// A folder of its own under the system's temporary folder, removed with all
// it holds when the object goes.
class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::error_code error;
        std::string pattern =
            (std::filesystem::temp_directory_path(error) / "quenmora-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, so `pattern` holds the real path
        // afterwards. On failure path_ stays empty, which is what Made tests.
        if (!error && mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~TemporaryFolder() {
        if (!path_.empty()) {
            // The form of remove_all that takes an error code is used so that a failed removal
            // does not throw out of the destructor.
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    // A copy would remove the folder while the other object still used it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    bool Made() const { return !path_.empty(); }
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

wavfile::WaveFormat Pcm16Format(const SampleSound& sound) {
    const auto channels = static_cast<std::uint16_t>(sound.channels);
    // Two bytes per sample: stereo at 44100 Hz gives a block of 4 bytes and 176400 bytes a second.
    const auto blockAlign = static_cast<std::uint16_t>(2 * channels);
    return {
        wavfile::kPcmFormatTag, channels, sound.rate, sound.rate * blockAlign, blockAlign, 16, 0};
}

// The messages name the temporary file; the caller knows the sound by `name`.
void RenameSubject(const std::string& text, const std::string& file, const std::string& name,
                   std::ostream& err) {
    std::string renamed = text;
    // The search resumes after the inserted name, so a name that itself contains the path cannot
    // make the loop run forever.
    for (std::size_t at = renamed.find(file); at != std::string::npos;
         at = renamed.find(file, at + name.size())) {
        renamed.replace(at, file.size(), name);
    }
    err << renamed << std::flush;
}

}  // namespace

AnalysisOpening AnalyseSamples(const SampleSound& sound, const std::string& name,
                               const AnalyzeOptions& options, ReadingsWriter& writer,
                               std::ostream& err) {
    // Must live until AnalyseFile has returned, since its destructor deletes the WAV file.
    const TemporaryFolder folder;
    if (!folder.Made()) {
        err << kProgramName << ": " << name << ": cannot make a temporary folder" << std::endl;
        return AnalysisOpening::Unreadable;
    }
    // Tested on the full size, before the cast to 32 bits below could cut it short.
    if (sound.samples.size_bytes() > wavfile::kLargestSound) {
        err << kProgramName << ": " << name << ": "
            << workspace::messages::ReadErrorText(wavfile::ReadError::NoRoom) << std::endl;
        return AnalysisOpening::Unreadable;
    }
    const std::string file = (folder.Path() / "sound.wav").string();
    // The samples are written as they lie in memory: little-endian, as a WAV file holds them.
    const auto bytes = static_cast<std::uint32_t>(sound.samples.size_bytes());
    if (const wavfile::WriteError error = wavfile::WriteWaveFile(
            file, Pcm16Format(sound), reinterpret_cast<const std::uint8_t*>(sound.samples.data()),
            bytes);
        error != wavfile::WriteError::None) {
        err << kProgramName << ": " << name << ": " << workspace::messages::WriteErrorText(error)
            << std::endl;
        return AnalysisOpening::Unreadable;
    }
    std::ostringstream messages;
    const AnalysisOpening opening = AnalyseFile(file, options, writer, messages);
    RenameSubject(messages.str(), file, name, err);
    return opening;
}

}  // namespace cli
