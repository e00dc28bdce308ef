#pragma once

#include <string>
#include <vector>

namespace notes {

// One frame of a pitch contour.
struct ContourPoint {
    double seconds = 0.0;     // the centre of the frame
    double hz = 0.0;          // NaN when the frame has no pitch
    double confidence = 0.0;  // 0 ... 1 that the frame has a pitch at all
    double levelDb = 0.0;     // the frame's RMS level in dB below full scale
};

struct SegmentSettings {
    double hopSeconds = 0.0;    // from one frame's centre to the next
    double frameSeconds = 0.0;  // the length of a frame
    double minConfidence = 0.5;
    double minSeconds = 0.060;
    double a4Hz = 440.0;
};

// A note of the contour: a run of frames on the same nearest note.
struct Note {
    double onset = 0.0;   // seconds
    double offset = 0.0;  // seconds
    int midi = 0;         // 69 is A4
    std::string name;     // "A4"
    double hz = 0.0;      // the median pitch of the run
    double cents = 0.0;   // how far the median pitch lies off the note
    int velocity = 0;     // 1 ... 127, from the median level of the run
};

// The notes of a contour whose points are `hopSeconds` apart: every run of
// frames that have a pitch with at least `minConfidence` and the same nearest
// note, lasting at least `minSeconds`. A run spans its frames' centres and
// half a hop either side; at the first and the last frame of the contour it
// reaches on to the edge of that frame, since nothing before or after was read.
std::vector<Note> SegmentNotes(const std::vector<ContourPoint>& contour,
                               const SegmentSettings& settings);

// The MIDI velocity of a level: -60 dB and below is 1, full scale 127.
int VelocityOfLevel(double levelDb);

}  // namespace notes
