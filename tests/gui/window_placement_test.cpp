// Where the windows go: the scale that fits the main window on a screen, the
// main window's place, and a side window's place beside it.

#include "ui/window_placement.h"

#include <gtest/gtest.h>

#include <QRect>
#include <optional>

namespace {

using ui::FittingScale;
using ui::MainWindowPlace;
using ui::SideWindowPlace;

const QSize kClient(792, 573);
const QSize kAllowance(16, 48);

TEST(FittingScaleTest, LowersTheScaleOnlyWhereTheWindowWouldNotFit) {
    struct Case {
        QSize screen;
        double scale;
        double expected;
    };
    for (const Case c : {
             Case{{1920, 1080}, 1.0, 1.0},
             // (1080 - 48) / 573 = 1.801...
             Case{{1920, 1080}, 2.0, 1.80},
             Case{{3840, 2160}, 2.0, 2.0},
             Case{{1920, 1080}, 1.5, 1.5},
             // Never below 1: a window too large at 1 stays at 1.
             Case{{800, 600}, 1.0, 1.0},
             Case{{800, 600}, 2.0, 1.0},
         }) {
        SCOPED_TRACE(c.screen.width());
        SCOPED_TRACE(c.scale);
        EXPECT_DOUBLE_EQ(FittingScale(kClient, kAllowance, c.screen, c.scale), c.expected);
    }
}

TEST(MainWindowPlaceTest, CentresUnlessASideWindowWouldFindNoRoomOnItsRight) {
    const QRect wide(0, 0, 1920, 1080);
    const QPoint centred = MainWindowPlace(kClient, wide, ui::kLeastSideWindowWidth);
    EXPECT_EQ(centred, QPoint(564, 253));
    // 1920 / 1.8 = 1066 logical pixels: centred leaves 137 on the right.
    const QRect scaled(0, 0, 1066, 600);
    const QPoint shifted = MainWindowPlace(kClient, scaled, ui::kLeastSideWindowWidth);
    EXPECT_EQ(shifted.x() + kClient.width() + ui::kLeastSideWindowWidth, 1066);
    EXPECT_EQ(shifted.y(), 13);
    // No place leaves that room: centred as it is.
    const QRect narrow(0, 0, 900, 700);
    EXPECT_EQ(MainWindowPlace(kClient, narrow, ui::kLeastSideWindowWidth), QPoint(54, 63));
    // Larger than the screen: its corner on the screen's.
    EXPECT_EQ(MainWindowPlace(kClient, QRect(10, 20, 700, 500), ui::kLeastSideWindowWidth),
              QPoint(10, 20));
}

TEST(SideWindowPlaceTest, GoesRightThenBelowThenLeftThenAboveAndNeverOverTheMainWindow) {
    const QSize frame(900, 420);
    const QSize smallest(240, 200);
    struct Case {
        const char* name;
        QRect main;
        QRect available;
        std::optional<QRect> expected;
    };
    for (const Case& c : {
             Case{"right", QRect(560, 250, 800, 600), QRect(0, 0, 2400, 1080),
                  QRect(1360, 250, 900, 420)},
             // The right room is too narrow for the whole window: below.
             Case{"below", QRect(560, 0, 800, 600), QRect(0, 0, 1920, 1080),
                  QRect(560, 600, 900, 420)},
             Case{"below_moved_in", QRect(1100, 0, 800, 600), QRect(0, 0, 1920, 1080),
                  QRect(1020, 600, 900, 420)},
             Case{"left", QRect(1000, 0, 800, 1000), QRect(0, 0, 1920, 1080),
                  QRect(100, 0, 900, 420)},
             Case{"above", QRect(500, 500, 800, 580), QRect(0, 0, 1300, 1080),
                  QRect(400, 80, 900, 420)},
             // Nowhere whole: the first side with room for the smallest, shrunk to it.
             Case{"shrunk_right", QRect(30, 13, 796, 600), QRect(0, 0, 1066, 600),
                  QRect(826, 13, 240, 420)},
             Case{"nowhere", QRect(0, 0, 800, 600), QRect(0, 0, 820, 620), std::nullopt},
         }) {
        SCOPED_TRACE(c.name);
        const std::optional<QRect> place = SideWindowPlace(c.main, frame, smallest, c.available);
        EXPECT_EQ(place, c.expected);
        if (place) {
            EXPECT_FALSE(place->intersects(c.main));
            EXPECT_TRUE(c.available.contains(*place));
        }
    }
}

}  // namespace
