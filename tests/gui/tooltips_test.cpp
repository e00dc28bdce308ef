// Every control of the window says what it does when the pointer rests on it.

#include <QToolButton>

#include "window_fixture.h"

namespace {

TEST_F(WindowTest, EveryControlHasATooltip) {
    int controls = 0;
    for (const QWidget* widget : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The bevels only frame other controls.
        if (widget->isWindow() || widget->objectName().startsWith("Bevel")) {
            continue;
        }
        ++controls;
        EXPECT_FALSE(widget->toolTip().isEmpty()) << widget->objectName().toStdString();
    }
    // 2 views, 3 scroll bars, 2 arrow pairs, 3 + 20 track bars, 6 + 20 labels
    // and captions, the read-out, 7 buttons, the channel choice, 53 keys.
    EXPECT_EQ(controls, 2 + 3 + 2 + 23 + 26 + 1 + 7 + 1 + 53);
}

TEST_F(WindowTest, TooltipsTellTheHiddenParts) {
    EXPECT_EQ(Control("RadioGroupchan").toolTip(), "録音のチャンネル数");
    EXPECT_TRUE(Control("RecButton").toolTip().contains("モノラル 90 秒、ステレオ 45 秒"))
        << Control("RecButton").toolTip().toStdString();
    const QString spectrum = Control("PaintBoxFft").toolTip();
    EXPECT_TRUE(spectrum.contains("Shift＋左クリック") && spectrum.contains("しきい値"));
    EXPECT_TRUE(spectrum.contains("Shift＋右クリック") && spectrum.contains("低域カット"));
    EXPECT_TRUE(Control("PaintBoxGra").toolTip().contains("クリック"));
    EXPECT_TRUE(Control("PaintBoxGra").toolTip().contains("時刻"));
    EXPECT_TRUE(Control("Panel34").toolTip().contains("A4"));
    EXPECT_TRUE(Control("Panel34").toolTip().endsWith("PC のキー：K"));
    EXPECT_TRUE(Control("Panel41").toolTip().endsWith("PC のキー：]"));
    EXPECT_FALSE(Control("Panel21").toolTip().contains("PC のキー"));
}

TEST_F(WindowTest, ArrowTooltipsFollowTheirSettings) {
    QWidget& frameArrows = Control("UpDownChoicedata");
    QWidget& rangeArrows = Control("UpDownfftscale");
    EXPECT_TRUE(frameArrows.toolTip().contains("2048 サンプル"));
    EXPECT_TRUE(rangeArrows.toolTip().contains("0〜2000 Hz"));

    // The right arrow of each pair makes the frame smaller and the range narrower.
    QTest::mouseClick(frameArrows.findChildren<QToolButton*>().at(1), Qt::LeftButton);
    QTest::mouseClick(rangeArrows.findChildren<QToolButton*>().at(1), Qt::LeftButton);
    EXPECT_EQ(form.frameSize, 1024);
    EXPECT_TRUE(frameArrows.toolTip().contains("1024 サンプル"))
        << frameArrows.toolTip().toStdString();
    EXPECT_TRUE(rangeArrows.toolTip().contains("0〜1000 Hz"))
        << rangeArrows.toolTip().toStdString();

    // A tone puts the frame size back, and the tip with it.
    QTest::mouseClick(&Control("Transmit"), Qt::LeftButton);
    EXPECT_TRUE(frameArrows.toolTip().contains("2048 サンプル"));
}

}  // namespace
