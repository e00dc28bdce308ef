#include "views/click_time.h"

#include <charconv>
#include <cmath>

namespace views {

namespace {

constexpr int kDecimals = 3;
// Five significant digits: one before the point of the exponent form, four after.
constexpr int kSignificantAfterPoint = 4;
constexpr double kDigitsBindFrom = 100.0;

// std::to_chars writes as printf does in the "C" locale (exact value, halves
// to even) whatever locale the window has set, so the point is always a point.
std::string Fixed(double value) {
    char text[400];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, kDecimals);
    return std::string(text, end.ptr);
}

}  // namespace

std::string FormatClickTime(double milliseconds) {
    if (!std::isfinite(milliseconds)) {
        return Fixed(milliseconds);
    }
    char scientific[32];
    const auto end = std::to_chars(scientific, scientific + sizeof scientific, milliseconds,
                                   std::chars_format::scientific, kSignificantAfterPoint);
    double fiveDigits = 0.0;
    std::from_chars(scientific, end.ptr, fiveDigits);
    // Below 100 three decimals are the coarser rounding; from 100 on five
    // significant digits are, and that value has at most two decimals, so
    // printing it with three only appends zeros. Either way one rounding.
    return Fixed(std::fabs(fiveDigits) < kDigitsBindFrom ? milliseconds : fiveDigits);
}

void DrawClickTime(int x, std::int32_t frameSize, std::uint32_t rate, Canvas& canvas) {
    const double frameMs = static_cast<double>(frameSize) / rate * 1000.0;
    const double t = x * frameMs / canvas.Width();
    // A rate of 0 makes the frame endless: there is no time to show.
    if (!std::isfinite(t)) {
        return;
    }
    canvas.SetTextColour(common::colours::kRed);
    canvas.TextOut(x + 1, 0, FormatClickTime(t));
}

}  // namespace views
