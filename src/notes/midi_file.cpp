/*
 * Builds a MIDI file in memory from a list of notes. Times in seconds become absolute ticks, and
 * the messages gather in one event list, which is sorted and then written as the distance from one
 * event to the next. The track is completed before the file is put together, because the track's
 * chunk header states its length in bytes.
 */
#include "notes/midi_file.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "common/rounding.h"

namespace notes {

namespace {

constexpr std::uint8_t kNoteOff = 0x80;
constexpr std::uint8_t kNoteOn = 0x90;
constexpr std::uint8_t kPitchBend = 0xE0;
constexpr std::uint8_t kMeta = 0xFF;
constexpr std::uint8_t kTempoMeta = 0x51;
constexpr std::uint8_t kEndOfTrack = 0x2F;
constexpr int kBendCentre = 8192;
constexpr int kBendTop = 16383;
constexpr double kBendRangeCents = 200.0;
constexpr double kMicrosecondsPerMinute = 60'000'000.0;

struct Event {
    std::int64_t tick;
    int order;  // at one tick: offs, then bends, then ons
    std::vector<std::uint8_t> bytes;
};

// The most significant byte goes first, as MIDI files require.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// A variable-length quantity: seven bits a byte, the high bit on all but the last.
void PutQuantity(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // The septets are collected lowest first and copied out in reverse: 480 yields 0x60, then
    // 0x83, and is written as 83 60. Zero still takes one byte.
    std::vector<std::uint8_t> septets{static_cast<std::uint8_t>(value & 0x7F)};
    for (value >>= 7; value > 0; value >>= 7) {
        septets.push_back(static_cast<std::uint8_t>(0x80 | (value & 0x7F)));
    }
    out.insert(out.end(), septets.rbegin(), septets.rend());
}

std::vector<std::uint8_t> BendTo(double cents) {
    // 50 cents give 8192 + 2048 = 10240, sent as low septet 0 and high septet 80. A full 200 cents
    // would give 16384, one more than 14 bits hold, hence the clamp.
    const std::int64_t bend = std::clamp<std::int64_t>(
        kBendCentre + common::RoundEven(cents / kBendRangeCents * kBendCentre), 0, kBendTop);
    return {kPitchBend, static_cast<std::uint8_t>(bend & 0x7F),
            static_cast<std::uint8_t>(bend >> 7)};
}

}  // namespace

std::vector<std::uint8_t> MidiFileBytes(const std::vector<Note>& notes,
                                        const MidiSettings& settings) {
    const double ticksPerSecond = kTicksPerQuarter * settings.tempoBpm / 60.0;
    const auto tickOf = [&](double seconds) { return common::RoundEven(seconds * ticksPerSecond); };
    // The file counts microseconds per quarter, so 120 quarters a minute become 500,000. The tempo
    // must be above zero.
    const auto tempo =
        static_cast<std::uint32_t>(common::RoundEven(kMicrosecondsPerMinute / settings.tempoBpm));

    std::vector<Event> events{
        {0,
         0,
         {kMeta, kTempoMeta, 3, static_cast<std::uint8_t>(tempo >> 16),
          static_cast<std::uint8_t>(tempo >> 8), static_cast<std::uint8_t>(tempo)}}};
    for (const Note& note : notes) {
        const auto key = static_cast<std::uint8_t>(std::clamp(note.midi, 0, 127));
        const std::int64_t on = tickOf(note.onset);
        // Every note lasts a tick at least, so that its off follows its on.
        const std::int64_t off = std::max(on + 1, tickOf(note.offset));
        if (settings.pitchBend) {
            events.push_back({on, 1, BendTo(note.cents)});
        }
        events.push_back({on, 2, {kNoteOn, key, static_cast<std::uint8_t>(note.velocity)}});
        events.push_back({off, 0, {kNoteOff, key, 0}});
    }
    // If a key is struck again on the tick where it ends, its off must come first, or it would
    // silence the new note. The bend precedes the on so that the note starts at its pitch.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });

    std::vector<std::uint8_t> track;
    std::int64_t now = 0;
    for (const Event& event : events) {
        // The difference is unsigned in the file, so it relies on the sort and on onsets not below
        // zero.
        PutQuantity(track, static_cast<std::uint32_t>(event.tick - now));
        track.insert(track.end(), event.bytes.begin(), event.bytes.end());
        now = event.tick;
    }
    // The channel is left at centre pitch after the last note off.
    if (settings.pitchBend) {
        PutQuantity(track, 0);
        const std::vector<std::uint8_t> rest = BendTo(0.0);
        track.insert(track.end(), rest.begin(), rest.end());
    }
    track.insert(track.end(), {0, kMeta, kEndOfTrack, 0});

    std::vector<std::uint8_t> file{'M', 'T', 'h', 'd'};
    Put32(file, 6);
    file.insert(file.end(), {0, 0, 0, 1, static_cast<std::uint8_t>(kTicksPerQuarter >> 8),
                             static_cast<std::uint8_t>(kTicksPerQuarter & 0xFF)});
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    Put32(file, static_cast<std::uint32_t>(track.size()));
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

}  // namespace notes
