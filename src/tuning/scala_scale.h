#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tuning {

// A scale in the Scala format (.scl), which lingot and most tuners read:
// lines starting with '!' are comments; the first other line describes the
// scale, the next gives the number of notes, and then each note stands on a
// line of its own, above the scale's first note (1/1, left out): a value with
// a full stop is in cents ("76.049"), any other a ratio ("5/4") or a whole
// number ("2"). Whatever follows the value on its line is a label and is
// skipped. The last note is the one the scale repeats at.
struct ScalaScale {
    std::string description;
    std::vector<double> cents;  // of notes 1 ... n, above the first
};

enum class ScalaProblem {
    unreadable,   // the file could not be read
    noCount,      // the file ends before the number of notes
    badCount,     // the number of notes is not a whole number
    noNotes,      // the number of notes is 0
    missingNote,  // the file ends before the last note
    badNote,      // a note is neither cents nor a ratio
    badRatio,     // a ratio that is 0, negative or has a denominator of 0
};

struct ScalaError {
    ScalaProblem problem = ScalaProblem::unreadable;
    int line = 0;  // one-based; 0 where no line is to blame
};

struct ScalaParse {
    std::optional<ScalaScale> scale;
    ScalaError error;  // when there is no scale
};

ScalaParse ParseScala(std::string_view text);
ScalaParse ReadScalaFile(const std::string& path);

}  // namespace tuning
