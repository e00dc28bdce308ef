/*
 * Checks that OneBased maps indices 1 to N onto its entries in iteration order, and that a debug
 * build stops on an index outside them.
 */
#include "common/one_based.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

TEST(OneBased, NumbersTheEntriesOneToNInTheirOrder) {
    common::OneBased<int, 4> table{};
    std::iota(table.begin(), table.end(), 10);
    EXPECT_EQ(table[1], 10);
    EXPECT_EQ(table[4], 13);
    table[2] = 99;
    EXPECT_EQ(std::vector<int>(table.begin(), table.end()), (std::vector<int>{10, 99, 12, 13}));
    EXPECT_EQ(table.Size(), 4);
}

#ifndef NDEBUG
// Both neighbours of the valid range 1 to 4 are tried.
TEST(OneBasedDeathTest, AnIndexOffTheTableStopsADebugBuild) {
    common::OneBased<int, 4> table{};
    EXPECT_DEATH(table[0] = 1, "");
    EXPECT_DEATH(table[5] = 1, "");
}
#endif

}  // namespace
