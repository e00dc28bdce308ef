#pragma once

#include <deque>

namespace tuner {

// Steadies the readings of a held note without slowing down a new one: each
// pitch becomes the mean, in cents, of the pitches of the last 100 ms that
// lie within 6 cents of it. A frame of the detector holds only a few periods
// of a low note, whose readings then scatter by a cent or two; those of a
// held note all take part, while a new note or the swing of a vibrato leaves
// the old pitches out at once.
class ReadingSmoother {
  public:
    static constexpr double kWindowS = 0.1;
    static constexpr double kNearCents = 6.0;

    // The steadied pitch of a voiced reading at `timeS`.
    double Steady(double timeS, double hz);
    // An unvoiced reading: what came before belongs to another note.
    void Break() { recent_.clear(); }

  private:
    struct Pitch {
        double timeS;
        double cents;  // above an arbitrary reference
    };
    std::deque<Pitch> recent_;
};

}  // namespace tuner
