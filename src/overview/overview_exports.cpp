/*
 * Turns overview data into CSV text or into notes. ContourNotes first brings either contour, the
 * precise path or the window's points, to one form of centre time, frequency, confidence and
 * level, then hands it to the segmenter with the hop and the frame length in seconds. Both
 * functions only read the data and keep nothing between calls.
 */
#include "overview/overview_exports.h"

#include <cstdio>
#include <limits>

#include "notes/frame_level.h"

namespace overview {

namespace {

std::int64_t FirstSampleFrame(const OverviewData& data, const ContourPoint& point) {
    return point.offset / std::max(data.blockAlign, 1);
}

}  // namespace

std::string ContourCsv(const OverviewData& data) {
    std::string text = "offset,time_s,pitch_hz";
    for (int h = 1; h <= common::kHarmonicCount; ++h) {
        text += ",h" + std::to_string(h);
    }
    text += '\n';
    for (const ContourPoint& point : data.points) {
        char start[64];
        // Offset 4000 at 4 bytes per sample frame and 8000 frames per second gives 4000 / 4 / 8000
        // = 0.125000.
        std::snprintf(start, sizeof start, "%d,%.6f,", point.offset,
                      static_cast<double>(FirstSampleFrame(data, point)) / data.sampleRate);
        text += start;
        if (point.Voiced()) {
            text += std::to_string(point.pitch);
        }
        // The commas are written for unvoiced frames too, so each line has as many fields as the
        // header.
        for (const std::uint8_t level : point.levels) {
            text += ',';
            if (point.Voiced()) {
                text += std::to_string(level);
            }
        }
        text += '\n';
    }
    return text;
}

std::vector<notes::Note> ContourNotes(const OverviewData& data, std::span<const float> mono,
                                      double a4Hz) {
    const double rate = data.sampleRate;
    std::vector<notes::ContourPoint> contour;
    std::int64_t hopFrames = data.hopFrames;
    if (!data.precise.empty()) {
        // The precise path, as quenmora-cli notes reads notes by default.
        for (const pitch::PitchReading& reading : data.precise) {
            contour.push_back(
                {static_cast<double>(reading.centre) / rate, reading.hz, reading.confidence,
                 notes::FrameLevelDb(mono, reading.centre - data.frameSize / 2, data.frameSize)});
        }
        // The precise path has its own spacing, taken from its first two readings; a lone reading
        // leaves the window's hop in place.
        if (data.precise.size() > 1) {
            hopFrames = data.precise[1].centre - data.precise[0].centre;
        }
    } else {
        for (const ContourPoint& point : data.points) {
            const std::int64_t start = FirstSampleFrame(data, point);
            const double centre = (static_cast<double>(start) + data.frameSize / 2.0) / rate;
            // Unvoiced frames carry NaN and confidence 0 rather than a pitch of 0 Hz.
            const double hz =
                point.Voiced() ? point.pitch : std::numeric_limits<double>::quiet_NaN();
            contour.push_back({centre, hz, point.Voiced() ? 1.0 : 0.0,
                               notes::FrameLevelDb(mono, start, data.frameSize)});
        }
    }
    notes::SegmentSettings settings;
    settings.hopSeconds = static_cast<double>(hopFrames) / rate;
    settings.frameSeconds = data.frameSize / rate;
    settings.a4Hz = a4Hz;
    return notes::SegmentNotes(contour, settings);
}

}  // namespace overview
