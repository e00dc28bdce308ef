/*
 * Produces the rows of the precise detector in two stages: PreciseSamples picks a one-channel copy
 * of the sound, then WalkPreciseFrames reads the pitch of the whole sound at once and builds one
 * row per scheduled frame. The schedule's byte offsets and the sample indexes must count the same
 * sample frames, so a decoded file is accepted only when its rate and length match the workspace.
 */
#include "cli/precise_walk.h"

#include <array>
#include <charconv>

#include "common/rounding.h"
#include "pitch/harmonic_levels.h"
#include "pitch/note_naming.h"
#include "pitch/whole_sound.h"
#include "wavfile/mono_samples.h"

using workspace::TFormMain;

namespace cli {

namespace {

constexpr int kPitchDecimals = 2;

std::string Hz(double hz) {
    std::array<char, 64> digits{};
    const auto end =
        std::to_chars(digits.begin(), digits.end(), hz, std::chars_format::fixed, kPitchDecimals)
            .ptr;
    return std::string(digits.data(), end);
}

}  // namespace

std::vector<float> PreciseSamples(const std::string& file, const TFormMain& form) {
    const auto frames = static_cast<std::size_t>(form.dataLen / form.waveFormat.nBlockAlign);
    if (auto decoded = wavfile::DecodeMonoFloat(file, frames);
        decoded && decoded->sampleRate == form.waveFormat.nSamplesPerSec &&
        decoded->samples.size() == frames) {
        return std::move(decoded->samples);
    }
    // Only the first dataLen bytes are converted; anything the buffer holds past them is left out.
    return wavfile::MonoSamples(std::span<const std::uint8_t>(*form.pwavedata)
                                    .first(static_cast<std::size_t>(form.dataLen)),
                                form.waveFormat.nChannels, form.waveFormat.wBitsPerSample);
}

void WalkPreciseFrames(const TFormMain& form, std::span<const float> samples,
                       const frames::FrameSchedule& schedule, std::int32_t frameSize, double a4Hz,
                       const std::function<void(const FrameRow&)>& visit) {
    const double rate = form.waveFormat.nSamplesPerSec;
    const std::int64_t blockAlign = form.waveFormat.nBlockAlign;
    const pitch::PitchSettings settings{rate};
    // The schedule counts bytes, the grid sample frames: a hop of 4096 bytes at 4 bytes a frame
    // becomes 1024. With a frameSize of 2048 the first centre lies at 1024.
    const pitch::FrameGrid grid{frameSize / 2, schedule.hopBytes / blockAlign, schedule.count};
    const std::vector<pitch::PitchReading> readings =
        pitch::ReadWholeSound(samples, settings, grid);
    for (std::int64_t i = 0; i < schedule.count; ++i) {
        const pitch::PitchReading& reading = readings[static_cast<std::size_t>(i)];
        FrameRow row;
        row.offset = schedule.Offset(i);
        row.seconds = static_cast<double>(row.offset) / static_cast<double>(blockAlign) / rate;
        row.precise = PreciseFields{reading.confidence, {}, 0.0};
        // A frame that is not voiced keeps its offset, time and confidence, but is given no pitch,
        // note or levels.
        if (reading.Voiced()) {
            row.pitch = Hz(reading.hz);
            const pitch::NearestNote note = pitch::NoteNearest(reading.hz, a4Hz);
            row.precise->note = note.name;
            row.precise->cents = note.cents;
            const common::PerHarmonic<double> levels =
                pitch::HarmonicLevels(samples, reading.centre, reading.hz, rate);
            // `levels` counts the harmonics from 1, `row.levels` from 0.
            for (int h = 1; h <= common::kHarmonicCount; ++h) {
                row.levels[static_cast<std::size_t>(h - 1)] = common::RoundEven32(levels[h]);
            }
        }
        visit(row);
    }
}

}  // namespace cli
