/*
 * Puts into words why a scale cannot be used. ScaleLoadMessage finds which error the load result
 * holds and hands it to the function for that kind: one for files that do not parse, one for
 * scales that do not suit the tuner's twelve notes. The program name, the path and the line end
 * are left to the caller.
 */
#include "cli/tune_messages.h"

#include <variant>

namespace cli {

namespace {

std::string ScalaMessage(const tuning::ScalaError& error) {
    const std::string at = error.line > 0 ? "line " + std::to_string(error.line) + ": " : "";
    switch (error.problem) {
        case tuning::ScalaProblem::unreadable:
            return "cannot read the Scala file";
        case tuning::ScalaProblem::noCount:
            return "not a Scala file: it ends before the number of notes";
        case tuning::ScalaProblem::badCount:
            return at + "the number of notes is not a whole number";
        case tuning::ScalaProblem::noNotes:
            return at + "the scale has no notes";
        case tuning::ScalaProblem::missingNote:
            return "the file ends before the last note of the scale";
        case tuning::ScalaProblem::badNote:
            return at + "a note must be cents (with a full stop) or a ratio such as 3/2";
        case tuning::ScalaProblem::badRatio:
            return at + "a ratio must be above 0, with a denominator above 0";
    }
    // The switch has no default label, so compilers can warn when a new problem has no case.
    return {};
}

std::string TemperamentMessage(const tuning::TemperamentError& error) {
    const std::string note = "note " + std::to_string(error.note) + " of the scale ";
    switch (error.problem) {
        case tuning::TemperamentProblem::notTwelveNotes:
            return "the tuner names notes only from a scale of 12 notes";
        case tuning::TemperamentProblem::notOctave:
            return "the last note of the scale must be the octave, 2/1 or 1200.0 cents";
        case tuning::TemperamentProblem::outOfPlace:
            return note + "lies 100 cents or more from its note of equal temperament";
    }
    return {};
}

}  // namespace

std::string ScaleLoadMessage(const tuning::ScaleFileLoad& load) {
    if (const auto* error = std::get_if<tuning::ScalaError>(&load)) {
        return ScalaMessage(*error);
    }
    if (const auto* error = std::get_if<tuning::TemperamentError>(&load)) {
        return TemperamentMessage(*error);
    }
    // A result that holds neither error gives an empty text, so ask for a message only after a
    // load has failed.
    return {};
}

}  // namespace cli
