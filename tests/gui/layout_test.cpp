// Every control at the place of the window's layout, in 96-dpi pixels.

#include <QRect>
#include <QWidget>
#include <string>
#include <vector>

#include "window_fixture.h"

using workspace::Label;
using workspace::Panel;
using workspace::TrackBar;

namespace {

// Holds the expected geometry of the main window's controls as tables and compares the live
// widgets with them by object name. Three builders supply the fixed controls, the twenty mixer
// columns and the keyboard, and one test joins their lists and checks each entry. The keyboard
// table also serves the stacking test, which probes points on the black keys to see which widget
// lies on top. A key's index in that table plus one is its panel number, so the order of the
// entries is part of the data.
struct Place {
    QString name;
    QRect rect;
};

// Rectangles are left, top, width and height, not two corners: PaintBoxGra covers columns 8 to
// 568. The left of -4 for freq is meant as it stands, putting its first four columns outside the
// window.
std::vector<Place> FixedControls() {
    return {
        {"PaintBoxGra", {8, 0, 561, 174}},
        {"PlayScrollBar", {8, 177, 560, 12}},
        {"ScrollBarWaveTimes", {576, 0, 16, 173}},
        {"UpDownChoicedata", {532, 162, 36, 12}},
        {"PaintBoxFft", {8, 192, 561, 127}},
        {"ScrollBarFftTimes", {577, 192, 16, 130}},
        {"UpDownfftscale", {531, 307, 37, 12}},
        {"freq", {-4, 319, 585, 34}},
        {"Labh", {581, 327, 12, 12}},
        {"Labh2", {581, 339, 12, 12}},
        {"LbfftValue", {595, 2, 193, 89}},
        {"Bevel1", {600, 96, 185, 41}},
        {"Butopen", {604, 99, 87, 35}},
        {"Butsave", {695, 99, 87, 35}},
        {"Bevel2", {600, 144, 185, 60}},
        {"PlayButton", {604, 148, 69, 54}},
        {"RecButton", {677, 148, 66, 54}},
        {"RadioGroupchan", {745, 146, 34, 51}},
        {"Butfftampfilset", {600, 208, 185, 25}},
        {"Bevel3", {600, 240, 185, 113}},
        {"Lbamptxt", {608, 252, 31, 12}},
        {"volume", {642, 244, 107, 30}},
        {"Lbamp", {748, 248, 28, 16}},
        {"Lbtimetxt", {610, 289, 32, 12}},
        {"TBmixtime", {642, 282, 108, 28}},
        {"LBmixtime", {749, 287, 26, 16}},
        {"Transmit", {607, 312, 107, 35}},
        {"reset", {720, 312, 59, 35}},
    };
}

std::vector<Place> MixerControls() {
    // The gaps alternate irregularly between 39 and 40 pixels, so no single step reproduces them.
    // The labels follow their own spacing: Label1 starts one pixel right of its slider, Label20
    // four pixels left of it.
    const int sliderLefts[] = {8,   47,  86,  125, 164, 204, 243, 282, 321, 360,
                               400, 439, 478, 517, 556, 596, 635, 674, 713, 753};
    const int labelLefts[] = {9,   48,  87,  126, 165, 204, 243, 282, 321, 360,
                              398, 437, 476, 515, 554, 593, 632, 671, 710, 749};
    std::vector<Place> places;
    for (int k = 0; k < 20; ++k) {
        const QString number = QString::number(k + 1);
        places.push_back({"TrackBar" + number, {sliderLefts[k], 371, 32, 131}});
        places.push_back({"Label" + number, {labelLefts[k], 358, 33, 12}});
    }
    return places;
}

// The colour alone decides a key's size, and all keys share one top edge, so only the left edge is
// stored.
struct Key {
    bool white;
    int left;
};

// Built once and returned by reference, which stays valid for the whole run. Entry 33, the white
// key at 485, belongs to Panel34.
const std::vector<Key>& Keys() {
    static const std::vector<Key> keys{
        {true, 7},    {false, 22},  {true, 32},   {false, 47},  {true, 57},   {true, 82},
        {false, 97},  {true, 107},  {false, 122}, {true, 133},  {false, 148}, {true, 158},
        {true, 183},  {false, 198}, {true, 208},  {false, 223}, {true, 233},  {true, 259},
        {false, 274}, {true, 284},  {false, 299}, {true, 309},  {false, 324}, {true, 334},
        {true, 360},  {false, 375}, {true, 385},  {false, 400}, {true, 410},  {true, 435},
        {false, 450}, {true, 460},  {false, 475}, {true, 485},  {false, 500}, {true, 511},
        {true, 536},  {false, 551}, {true, 561},  {false, 576}, {true, 586},  {true, 611},
        {false, 626}, {true, 637},  {false, 652}, {true, 662},  {false, 677}, {true, 687},
        {true, 712},  {false, 727}, {true, 737},  {false, 752}, {true, 763}};
    return keys;
}

std::vector<Place> KeyboardControls() {
    std::vector<Place> places;
    for (std::size_t i = 0; i < Keys().size(); ++i) {
        const Key& key = Keys()[i];
        // Entry 1 becomes Panel2 at left 22, 20 wide and 40 high, against 25 by 65 for a white
        // key.
        places.push_back({"Panel" + QString::number(i + 1),
                          key.white ? QRect(key.left, 504, 25, 65) : QRect(key.left, 504, 20, 40)});
    }
    return places;
}

TEST_F(WindowTest, EveryControlStandsAtItsPlace) {
    std::vector<Place> places = FixedControls();
    for (const auto& group : {MixerControls(), KeyboardControls()}) {
        places.insert(places.end(), group.begin(), group.end());
    }
    for (const Place& place : places) {
        // geometry() is relative to the parent, so these are window coordinates only for direct
        // children of the window. EXPECT lets one run report every misplaced control.
        EXPECT_EQ(Control(place.name).geometry(), place.rect) << place.name.toStdString();
    }
}

TEST_F(WindowTest, WindowHasAFixedSizeAndOnlyACloseBox) {
    EXPECT_EQ(window.size(), QSize(792, 573));
    // Equal minimum and maximum sizes are what keeps the user from resizing a Qt window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(window.windowTitle(), "Quenmora");
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(WindowTest, BlackKeysLieOverTheWhiteOnes) {
    for (std::size_t i = 0; i < Keys().size(); ++i) {
        if (Keys()[i].white) {
            continue;
        }
        const QString name = "Panel" + QString::number(i + 1);
        // Panel2 covers columns 22 to 41, Panel1 columns 7 to 31 and Panel3 columns 32 to 56. The
        // probes at columns 23 and 40 thus fall on one white neighbour each.
        const QRect black = Control(name).geometry();
        // Both edges of a black key cover a white neighbour.
        for (const QPoint at : {black.topLeft() + QPoint(1, 1), black.topRight() + QPoint(-1, 1)}) {
            // childAt returns the topmost visible child, so a white key raised above a black one
            // would be found here instead.
            const QWidget* top = window.childAt(at);
            ASSERT_NE(top, nullptr);
            EXPECT_EQ(top->objectName(), name);
        }
    }
}

}  // namespace
