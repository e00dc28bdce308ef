#pragma once

#include <algorithm>
#include <cstdint>

#include "common/rounding.h"

namespace analysis {

// Thrown when a comparison of bounded values cannot be decided: the detection
// that asked it gives up, and its frame is analysed exactly instead.
struct Undecided {};

// The outcome of a comparison of values known only within bounds: certainly
// true, certainly false, or unknown. `&` combines outcomes the way a logical
// and of unknowns does, so false & unknown is false; only turning an unknown
// outcome into a branch throws Undecided.
class Decision {
  public:
    constexpr Decision(bool value) : state_(value ? State::True : State::False) {}
    static constexpr Decision Unknown() { return Decision(State::Unknown); }

    explicit operator bool() const {
        if (state_ == State::Unknown) {
            throw Undecided{};
        }
        return state_ == State::True;
    }

    friend constexpr Decision operator&(Decision a, Decision b) {
        if (a.state_ == State::False || b.state_ == State::False) {
            return false;
        }
        return a.state_ == State::True && b.state_ == State::True ? Decision(true) : Unknown();
    }

  private:
    enum class State : std::uint8_t { False, True, Unknown };
    constexpr explicit Decision(State state) : state_(state) {}

    State state_;
};

// A value of type T that is not known exactly but certainly lies in lo ... hi.
// Every operation gives the bounds of what the same operation, rounded to T,
// gives on any values within the operands' bounds: rounding to nearest is
// monotone, and each operation is monotone in each operand over the bounds, so
// the extremes lie at the corners. A division whose divisor may be 0 has no
// such bounds and is undecided.
template <typename T>
struct Bounded {
    T lo;
    T hi;

    constexpr Bounded() : lo(0), hi(0) {}
    // Implicit, so that exact values (constants, the threshold) enter the same
    // expressions as bounded ones.
    constexpr Bounded(T exact) : lo(exact), hi(exact) {}
    constexpr Bounded(T low, T high) : lo(low), hi(high) {}
    template <typename U>
    requires(sizeof(U) < sizeof(T)) constexpr Bounded(const Bounded<U>& narrower)
        : lo(narrower.lo), hi(narrower.hi) {}

    friend Bounded operator+(const Bounded& a, const Bounded& b) {
        return {a.lo + b.lo, a.hi + b.hi};
    }
    friend Bounded operator-(const Bounded& a, const Bounded& b) {
        return {a.lo - b.hi, a.hi - b.lo};
    }
    friend Bounded operator*(const Bounded& a, const Bounded& b) {
        return Corners(a.lo * b.lo, a.lo * b.hi, a.hi * b.lo, a.hi * b.hi);
    }
    friend Bounded operator/(const Bounded& a, const Bounded& b) {
        if (!(b.lo > 0 || b.hi < 0)) {
            throw Undecided{};
        }
        return Corners(a.lo / b.lo, a.lo / b.hi, a.hi / b.lo, a.hi / b.hi);
    }

    // A comparison is decided when the bounds do not overlap. NaN bounds decide
    // nothing, as every comparison with them is false.
    friend Decision operator<(const Bounded& a, const Bounded& b) {
        if (a.hi < b.lo) {
            return true;
        }
        if (a.lo >= b.hi) {
            return false;
        }
        return Decision::Unknown();
    }
    friend Decision operator>(const Bounded& a, const Bounded& b) { return b < a; }
    friend Decision operator==(const Bounded& a, const Bounded& b) {
        if (a.lo == a.hi && b.lo == b.hi && a.lo == b.lo) {
            return true;
        }
        if (a.hi < b.lo || b.hi < a.lo) {
            return false;
        }
        return Decision::Unknown();
    }

  private:
    static Bounded Corners(T a, T b, T c, T d) {
        return {std::min({a, b, c, d}), std::max({a, b, c, d})};
    }
};

// The conversions and functions the detection applies to its values, for the
// exact values and for bounded ones alike.

inline long double Extended(double value) {
    return value;
}
inline Bounded<long double> Extended(const Bounded<double>& value) {
    return value;
}

inline double Stored(long double value) {
    return static_cast<double>(value);
}
inline Bounded<double> Stored(const Bounded<long double>& value) {
    return {static_cast<double>(value.lo), static_cast<double>(value.hi)};
}

inline long double Abs(long double value) {
    return value < 0 ? -value : value;
}
inline Bounded<long double> Abs(const Bounded<long double>& value) {
    if (value.lo >= 0) {
        return value;
    }
    if (value.hi <= 0) {
        return {-value.hi, -value.lo};
    }
    return {0.0L, std::max(-value.lo, value.hi)};
}

inline double Clamp(double value, double low, double high) {
    return std::clamp(value, low, high);
}
inline Bounded<double> Clamp(const Bounded<double>& value, double low, double high) {
    return {std::clamp(value.lo, low, high), std::clamp(value.hi, low, high)};
}

inline std::int32_t Round32(long double value) {
    return common::RoundEven32(value);
}
inline std::int32_t Round32(const Bounded<long double>& value) {
    if (!(value.lo <= value.hi)) {
        throw Undecided{};
    }
    const std::int32_t low = common::RoundEven32(value.lo);
    if (low != common::RoundEven32(value.hi)) {
        throw Undecided{};
    }
    return low;
}

}  // namespace analysis
