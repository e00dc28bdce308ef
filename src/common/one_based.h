#pragma once

#include <array>
#include <cassert>
#include <concepts>
#include <cstddef>
#include <utility>

namespace common {

// A fixed table of N entries numbered 1 ... N, for the program's quantities that
// count from one (harmonics, keys, peaks). Indexes are int, as the loops that
// walk them are; debug builds stop on an index off the table.
template <typename T, int N>
class OneBased {
    static_assert(N > 0);

  public:
    constexpr OneBased() = default;
    // Every entry a copy of `each`, for entries that have no default value.
    constexpr explicit OneBased(const T& each)
        : items_(Filled(each, std::make_index_sequence<static_cast<std::size_t>(N)>{})) {}

    static constexpr int Size() { return N; }

    constexpr T& operator[](int index) { return items_[Slot(index)]; }
    constexpr const T& operator[](int index) const { return items_[Slot(index)]; }

    // Named as the range-for loop and the standard algorithms look for them.
    // NOLINTBEGIN(readability-identifier-naming)
    constexpr auto begin() { return items_.begin(); }
    constexpr auto end() { return items_.end(); }
    constexpr auto begin() const { return items_.begin(); }
    constexpr auto end() const { return items_.end(); }
    // NOLINTEND(readability-identifier-naming)

    constexpr void Fill(const T& value) { items_.fill(value); }

    constexpr bool operator==(const OneBased& other) const requires std::equality_comparable<T> {
        return items_ == other.items_;
    }

  private:
    template <std::size_t... Slots>
    static constexpr std::array<T, sizeof...(Slots)> Filled(const T& each,
                                                            std::index_sequence<Slots...>) {
        return {((void)Slots, each)...};
    }

    static constexpr std::size_t Slot(int index) {
        assert(index >= 1 && index <= N);
        return static_cast<std::size_t>(index - 1);
    }

    std::array<T, static_cast<std::size_t>(N)> items_;
};

}  // namespace common
