/*
 * Turns the values of the detector and A4 options into typed settings, and refuses the rest with
 * the shared usage error.
 */
#include "cli/detector_option.h"

#include "cli/command_line.h"
#include "pitch/note_naming.h"

namespace cli {

Detector ParseDetector(std::string_view text) {
    if (text == "window") {
        return Detector::Window;
    }
    if (text == "precise") {
        return Detector::Precise;
    }
    // Matching is exact, so "Window" or an empty text ends here too.
    throw InvalidValue("detector", text, "window or precise");
}

double ParseA4(std::string_view text) {
    const double hz = ParseRealNumber("a4", text);
    if (!pitch::IsA4InRange(hz)) {
        throw InvalidValue("a4", text, "a frequency of 400 to 480 Hz");
    }
    return hz;
}

}  // namespace cli
