// What the window shows right after start-up, and the faces it shows it in.

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <string>
#include <vector>

#include "window_fixture.h"

using workspace::Label;

namespace {

// A control's object name and the text it should show.
struct Caption {
    QString control;
    QString text;
};

// The labels' texts, shared by the test that compares them and the one that looks for their
// glyphs.
std::vector<Caption> CaptionsAfterStartUp() {
    std::vector<Caption> captions{
        {"LbfftValue", ""}, {"Lbamp", "10"},        {"LBmixtime", "0.5"},    {"Labh", "高"},
        {"Labh2", "さ"},    {"Lbamptxt", "大きさ"}, {"Lbtimetxt", "時　間"},
    };
    // The harmonics of the base frequency of 100 that the slider starts at: Label1 reads "100",
    // Label20 reads "2000".
    for (int k = 1; k <= 20; ++k) {
        captions.push_back({"Label" + QString::number(k), QString::number(100 * k)});
    }
    return captions;
}

// Kept apart from the labels because the test looks these controls up as QPushButton, not QLabel.
std::vector<Caption> ButtonCaptions() {
    return {{"Butopen", "開く"},
            {"Butsave", "保存"},
            {"PlayButton", "再生"},
            {"RecButton", "録音"},
            {"Transmit", "ミキサー"},
            {"reset", "リセット"},
            {"Butfftampfilset", "雑音除去-録音時に押してください"}};
}

TEST_F(WindowTest, CaptionsAfterStartUp) {
    for (const Caption& caption : CaptionsAfterStartUp()) {
        EXPECT_EQ(Control<QLabel>(caption.control).text(), caption.text)
            << caption.control.toStdString();
    }
    for (const Caption& caption : ButtonCaptions()) {
        EXPECT_EQ(Control<QPushButton>(caption.control).text(), caption.text)
            << caption.control.toStdString();
    }
    EXPECT_TRUE(Control<QRadioButton>("RadioGroupchan1").isChecked());
}

TEST_F(WindowTest, BarsShowTheirModelsAfterStartUp) {
    const auto& play = Control<QScrollBar>("PlayScrollBar");
    EXPECT_EQ(play.minimum(), 0);
    EXPECT_EQ(play.maximum(), 17954);
    EXPECT_EQ(play.pageStep(), 1024);
    EXPECT_EQ(play.singleStep(), 204);
    EXPECT_EQ(Control<QScrollBar>("ScrollBarWaveTimes").value(), 4);
    EXPECT_EQ(Control<QScrollBar>("ScrollBarFftTimes").value(), 15);

    const auto& freq = Control<QSlider>("freq");
    EXPECT_EQ(freq.maximum(), 2000);
    EXPECT_EQ(freq.value(), 100);
    EXPECT_EQ(freq.tickPosition(), QSlider::TicksAbove);
    const auto& slider = Control<QSlider>("TrackBar7");
    EXPECT_EQ(slider.orientation(), Qt::Vertical);
    EXPECT_EQ(slider.value(), 100);
    EXPECT_EQ(slider.tickInterval(), 10);
    EXPECT_EQ(slider.pageStep(), 10);
    // The timer exists from the start but is idle until something starts it.
    EXPECT_FALSE(window.findChild<QTimer*>("Timer1")->isActive());
}

TEST_F(WindowTest, CaptionsResolveToIpaGothicWithoutMissingGlyphs) {
    // QFontInfo reports the face that was really matched, not the one asked for, so a substitute
    // for a font that is not installed fails here.
    EXPECT_EQ(QFontInfo(window.font()).family(), "IPAPGothic");
    EXPECT_EQ(QFontInfo(window.font()).pixelSize(), 12);
    const QFont fixed = Control("Butfftampfilset").font();
    EXPECT_EQ(QFontInfo(fixed).family(), "IPAGothic");
    // Fontconfig calls the face dual-width (full-width kana, half-width Latin),
    // which Qt does not count as fixed pitch; the Latin letters are all one width.
    const QFontMetrics fixedMetrics(fixed);
    // A narrow and a wide letter, which differ in any proportional Latin face.
    EXPECT_EQ(fixedMetrics.horizontalAdvance('i'), fixedMetrics.horizontalAdvance('W'));

    const QFontMetrics metrics(window.font());
    std::vector<Caption> all = CaptionsAfterStartUp();
    const std::vector<Caption> buttons = ButtonCaptions();
    all.insert(all.end(), buttons.begin(), buttons.end());
    for (const Caption& caption : all) {
        // A QChar is one UTF-16 unit; none of these captions needs a surrogate pair, so each unit
        // is a whole character.
        for (const QChar character : caption.text) {
            EXPECT_TRUE(metrics.inFont(character))
                << caption.control.toStdString() << " U+" << std::hex
                << static_cast<int>(character.unicode());
        }
    }
}

// The texts are set on the form's models and measured on the widgets, so this also relies on the
// widgets following their models.
TEST_F(WindowTest, WidestCaptionsFitTheirPlaces) {
    // The widest each of these can say: a four-digit pitch, the loudest
    // volume, the 20th harmonic of the highest base frequency, the noise
    // button while recording.
    form.LbfftValue.SetCaption("8888");
    form.Lbamp.SetCaption("300");
    // The index is the number in the label's name, so 20 is Label20. The slider ends at 2000, and
    // 20 x 2000 = 40000.
    form.harmonicLabels[20].SetCaption("40000");
    form.Butfftampfilset.SetCaption("雑音除去-静かにして押してください");
    for (const QString name : {"LbfftValue", "Lbamp", "Label20", "Lbamptxt", "Lbtimetxt"}) {
        const auto& label = Control<QLabel>(name);
        EXPECT_LE(QFontMetrics(label.font()).horizontalAdvance(label.text()), label.width())
            << name.toStdString();
    }
    const auto& noise = Control<QPushButton>("Butfftampfilset");
    // Eight pixels of the width are kept free for the button's edges, which a label does not have.
    EXPECT_LE(QFontMetrics(noise.font()).horizontalAdvance(noise.text()), noise.width() - 8);
    // Narrowed, not shrunk: the read-out keeps its height.
    EXPECT_EQ(Control<QLabel>("LbfftValue").font().pixelSize(), 96);
}

}  // namespace
