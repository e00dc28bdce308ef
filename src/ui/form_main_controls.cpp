// The controls of the window, each at its place in 96-dpi pixels (Qt scales
// them on other displays), and the bindings of their events to the workspace.

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <array>
#include <string>

#include "common/harmonic_count.h"
#include "synth/note_keyboard.h"
#include "ui/control_mirrors.h"
#include "ui/form_main.h"
#include "ui/key_panel.h"
#include "ui/paint_box_view.h"
#include "ui/qt_colour.h"
#include "ui/track_bar_slider.h"
#include "ui/ui_fonts.h"
#include "ui/up_down_pair.h"

using workspace::Button;
using workspace::Label;
using workspace::PaintBox;
using workspace::Panel;
using workspace::ScrollBar;
using workspace::TFormMain;
using workspace::TrackBar;
using workspace::UpDownButton;

namespace ui {

namespace {

// The rows stack without overlap: the labels end at 358 + 12 = 370, the sliders run from 371 to
// 502, and the keys start at 504.
constexpr int kSliderTop = 371;
constexpr int kSliderLabelTop = 358;
constexpr std::array<int, common::kHarmonicCount> kSliderLefts{
    8, 47, 86, 125, 164, 204, 243, 282, 321, 360, 400, 439, 478, 517, 556, 596, 635, 674, 713, 753};
constexpr std::array<int, common::kHarmonicCount> kSliderLabelLefts{
    9, 48, 87, 126, 165, 204, 243, 282, 321, 360, 398, 437, 476, 515, 554, 593, 632, 671, 710, 749};

// White keys are 25 wide and touch: key 1 spans 7 to 32, where key 3 begins. Black key 2 spans 22
// to 42 and covers 10 pixels of each. A list shorter than the key count would still compile, with
// its last keys at 0.
constexpr int kKeyTop = 504;
constexpr std::array<int, synth::kKeyCount> kKeyLefts{
    7,   22,  32,  47,  57,  82,  97,  107, 122, 133, 148, 158, 183, 198, 208, 223, 233, 259,
    274, 284, 299, 309, 324, 334, 360, 375, 385, 400, 410, 435, 450, 460, 475, 485, 500, 511,
    536, 551, 561, 576, 586, 611, 626, 637, 652, 662, 677, 687, 712, 727, 737, 752, 763};

// The left edge of control `number` (counted from 1) in a row of controls.
template <std::size_t N>
constexpr int LeftOf(const std::array<int, N>& lefts, int number) {
    // The index is not checked, so `number` must lie in 1 ... N; key 6 reads element 5, which is
    // 82.
    return lefts[static_cast<std::size_t>(number - 1)];
}

constexpr int kReadoutPixels = 96;
constexpr int kValuePixels = 16;

// Returns the widget with its own type, so that creation and placing fit in one expression. The
// widget already has its parent, which owns it. The name is also what FixedTip looks up: a renamed
// control loses its tooltip.
template <typename Widget>
Widget* Placed(Widget* widget, const QString& name, const QRect& place) {
    widget->setObjectName(name);
    widget->setGeometry(place);
    return widget;
}

// A view's place: its corner on the window, its size that of the drawing surface it shows.
QRect ViewPlace(int left, int top, const PaintBox& box) {
    // With view and surface of equal size, a click's position in the widget can go to the
    // workspace unconverted.
    return QRect(left, top, box.Width(), box.Height());
}

// Changes two roles in a copy of the palette and keeps the rest. Without autoFillBackground a
// child widget would not paint its background colour.
void Colour(QWidget& widget, const QColor& text, const QColor& background) {
    QPalette colours = widget.palette();
    colours.setColor(QPalette::WindowText, text);
    colours.setColor(QPalette::Window, background);
    widget.setPalette(colours);
    widget.setAutoFillBackground(true);
}

}  // namespace

// Red on white is the default look; a caller may recolour the label afterwards, as the readout
// does.
QLabel* FormMain::AddLabel(const char* name, const QRect& place, Qt::Alignment alignment) {
    auto* label = Placed(new QLabel(this), QString::fromUtf8(name), place);
    label->setAlignment(alignment);
    Colour(*label, Qt::red, Qt::white);
    return label;
}

// Fits the text once, to the width AddLabel has just set; no model is bound, so nothing renews it.
void FormMain::AddCaption(const char* name, const QRect& place, const QString& caption) {
    QLabel* label = AddLabel(name, place, Qt::AlignLeft | Qt::AlignTop);
    ShowCaption(*label, label->font(), caption);
}

// For buttons without a model: the caption stays as given and is not narrowed. The click still
// runs through Dispatch, like other handlers.
void FormMain::AddButton(const char* name, const QRect& place, const QString& caption,
                         void (TFormMain::*onClick)()) {
    auto* button = Placed(new QPushButton(caption, this), QString::fromUtf8(name), place);
    connect(button, &QPushButton::clicked, this, HandlerFor(onClick));
}

// Siblings made later lie on top, so a bevel must be added before the controls it frames, or it
// would cover them and take their clicks.
void FormMain::AddBevel(const char* name, const QRect& place) {
    auto* bevel = Placed(new QFrame(this), QString::fromUtf8(name), place);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bevel->setLineWidth(1);
}

void FormMain::BuildViews() {
    auto* wave = Placed(new PaintBoxView(form_.PaintBoxGra, UiFont(), this),
                        QStringLiteral("PaintBoxGra"), ViewPlace(8, 0, form_.PaintBoxGra));
    wave->SetOnFullPaint(HandlerFor(&TFormMain::PaintBoxGraPaint));
    wave->SetOnMousePress([this](const QMouseEvent& event) {
        // A press for which MouseButtonOf gives no button is ignored. Dispatch runs its handler
        // before it returns, so capturing the locals by reference is sound.
        if (const auto button = MouseButtonOf(event)) {
            const QPoint at = event.position().toPoint();
            Dispatch([&] { form_.PaintBoxGraMouseDown(*button, at.x(), at.y()); });
        }
    });

    auto* spectrum = Placed(new PaintBoxView(form_.PaintBoxFft, UiFont(), this),
                            QStringLiteral("PaintBoxFft"), ViewPlace(8, 192, form_.PaintBoxFft));
    spectrum->SetOnFullPaint(HandlerFor(&TFormMain::PaintBoxFftPaint));
    spectrum->SetOnMousePress([this](const QMouseEvent& event) {
        if (const auto button = MouseButtonOf(event)) {
            const QPoint at = event.position().toPoint();
            const bool shift = event.modifiers().testFlag(Qt::ShiftModifier);
            Dispatch([&] { form_.PaintBoxFftMouseDown(*button, shift, at.x(), at.y()); });
        }
    });

    // BindScrollBar carries both directions, model to bar and user to model, so no handler is
    // passed here.
    auto scrollBar = [this](ScrollBar& model, const char* name, Qt::Orientation orientation,
                            const QRect& place) {
        auto* bar = Placed(new QScrollBar(orientation, this), QString::fromUtf8(name), place);
        BindScrollBar(model, *bar);
    };
    scrollBar(form_.PlayScrollBar, "PlayScrollBar", Qt::Horizontal, QRect(8, 177, 560, 12));
    scrollBar(form_.ScrollBarWaveTimes, "ScrollBarWaveTimes", Qt::Vertical, QRect(576, 0, 16, 173));
    scrollBar(form_.ScrollBarFftTimes, "ScrollBarFftTimes", Qt::Vertical, QRect(577, 192, 16, 130));

    // Both arrow pairs are kept as members because ShowSettingTips dereferences them after every
    // Dispatch; they must exist before the first handler runs. Being made after the views, they
    // lie on top wherever they overlap them.
    frameSizeArrows_ = Placed(
        new UpDownPair(
            [this](UpDownButton arrow) { Dispatch([&] { form_.UpDownChoicedataClick(arrow); }); },
            this),
        QStringLiteral("UpDownChoicedata"), QRect(532, 162, 36, 12));
    rangeArrows_ = Placed(
        new UpDownPair(
            [this](UpDownButton arrow) { Dispatch([&] { form_.UpDownfftscaleClick(arrow); }); },
            this),
        QStringLiteral("UpDownfftscale"), QRect(531, 307, 37, 12));

    Placed(new TrackBarSlider(form_.freq, {Qt::Horizontal, 100, QSlider::TicksAbove, 1}, this),
           QStringLiteral("freq"), QRect(-4, 319, 585, 34));
    // Two one-character labels, the second starting where the first ends (327 + 12 = 339), read
    // downwards as one word.
    AddCaption("Labh", QRect(581, 327, 12, 12), tr("高"));
    AddCaption("Labh2", QRect(581, 339, 12, 12), tr("さ"));
}

void FormMain::BuildReadoutAndFiles() {
    // BuildCommands attaches the command menu to this label, so it must be made before that runs.
    readout_ = AddLabel("LbfftValue", QRect(595, 2, 193, 89), Qt::AlignRight | Qt::AlignVCenter);
    // The font has to be set before BindLabel, which copies it as the starting point for every
    // later fitting.
    readout_->setFont(UiFont(kReadoutPixels));
    Colour(*readout_, Qt::red, Qt::black);
    BindLabel(form_.LbfftValue, *readout_);

    AddBevel("Bevel1", QRect(600, 96, 185, 41));
    AddButton("Butopen", QRect(604, 99, 87, 35), tr("開く"), &TFormMain::OpenClick);
    AddButton("Butsave", QRect(695, 99, 87, 35), tr("保存"), &TFormMain::SaveClick);

    AddBevel("Bevel2", QRect(600, 144, 185, 60));
    // The button starts without a caption: BindButton fills in caption and visibility from the
    // model at once. Place and font must be set by then, since the caption is fitted to that width
    // starting from that font.
    auto transport = [this](Button& model, const char* name, const QRect& place,
                            void (TFormMain::*onClick)(), const QFont& font) {
        auto* button = Placed(new QPushButton(this), QString::fromUtf8(name), place);
        button->setFont(font);
        BindButton(model, *button, HandlerFor(onClick));
    };
    transport(form_.PlayButton, "PlayButton", QRect(604, 148, 69, 54), &TFormMain::PlayButtonClick,
              font());
    transport(form_.RecButton, "RecButton", QRect(677, 148, 66, 54), &TFormMain::RecButtonClick,
              font());

    // The radio buttons are children of the box, so they exclude each other and their places count
    // from its corner: (6, 7) is (751, 153) in the window. ShowTips visits direct children of the
    // window, hence the tip is on the box.
    auto* channels =
        Placed(new QGroupBox(this), QStringLiteral("RadioGroupchan"), QRect(745, 146, 34, 51));
    auto* one = Placed(new QRadioButton(QStringLiteral("1"), channels),
                       QStringLiteral("RadioGroupchan1"), QRect(6, 7, 26, 18));
    auto* two = Placed(new QRadioButton(QStringLiteral("2"), channels),
                       QStringLiteral("RadioGroupchan2"), QRect(6, 27, 26, 18));
    // Order matters: the first button stands for index 0, the second for index 1.
    BindRadioGroup(form_.RadioGroupchan, *one, *two);

    transport(form_.Butfftampfilset, "Butfftampfilset", QRect(600, 208, 185, 25),
              &TFormMain::ButfftampfilsetClick, FixedPitchUiFont());
}

void FormMain::BuildToneControls() {
    AddBevel("Bevel3", QRect(600, 240, 185, 113));
    AddCaption("Lbamptxt", QRect(608, 252, 31, 12), tr("大きさ"));
    Placed(new TrackBarSlider(form_.volume, {Qt::Horizontal, 100, QSlider::TicksBelow, 1}, this),
           QStringLiteral("volume"), QRect(642, 244, 107, 30));
    // A number too wide for its label is narrowed: 32 pixels of text in the 28 of Lbamp get a
    // stretch of 100 * 28 / 32 = 87 percent.
    auto value = [this](Label& model, const char* name, const QRect& place) {
        QLabel* label = AddLabel(name, place, Qt::AlignCenter);
        label->setFont(UiFont(kValuePixels));
        BindLabel(model, *label);
    };
    value(form_.Lbamp, "Lbamp", QRect(748, 248, 28, 16));

    AddCaption("Lbtimetxt", QRect(610, 289, 32, 12), tr("時　間"));
    Placed(new TrackBarSlider(form_.TBmixtime, {Qt::Horizontal, 10, QSlider::TicksBelow, 1}, this),
           QStringLiteral("TBmixtime"), QRect(642, 282, 108, 28));
    value(form_.LBmixtime, "LBmixtime", QRect(749, 287, 26, 16));

    AddButton("Transmit", QRect(607, 312, 107, 35), tr("ミキサー"), &TFormMain::TransmitClick);
    AddButton("reset", QRect(720, 312, 59, 35), tr("リセット"), &TFormMain::resetClick);
}

void FormMain::BuildMixer() {
    // Counts from 1 because the model arrays, the control names and the tips all use the
    // harmonic's number; LeftOf takes off the one for the tables.
    for (int k = 1; k <= common::kHarmonicCount; ++k) {
        const QString number = QString::number(k);
        Placed(new TrackBarSlider(form_.harmonicTrackBars[k],
                                  {Qt::Vertical, 10, QSlider::TicksRight, 10}, this),
               QStringLiteral("TrackBar") + number,
               QRect(LeftOf(kSliderLefts, k), kSliderTop, 32, 131));
        // The temporary string lives until AddLabel returns, and AddLabel copies the name, so no
        // pointer is left dangling.
        QLabel* label =
            AddLabel(("Label" + std::to_string(k)).c_str(),
                     QRect(LeftOf(kSliderLabelLefts, k), kSliderLabelTop, 33, 12), Qt::AlignCenter);
        BindLabel(form_.harmonicLabels[k], *label);
    }
}

void FormMain::BuildKeyboard() {
    // White keys first: the black keys, made later, lie on top of them.
    for (const bool natural : {true, false}) {
        for (int key = 1; key <= synth::kKeyCount; ++key) {
            // Each pass skips the other colour, so every key is made exactly once, though not in
            // number order. Its name and model still carry its own number.
            if (synth::IsNaturalKey(key) != natural) {
                continue;
            }
            // The click handler keeps this reference, so the elements of keyboardPanels must stay
            // where they are while the window lives. All keys share Panel1Click, which learns from
            // the model which one was pressed.
            Panel& model = form_.keyboardPanels[key];
            const QRect place = natural ? QRect(LeftOf(kKeyLefts, key), kKeyTop, 25, 65)
                                        : QRect(LeftOf(kKeyLefts, key), kKeyTop, 20, 40);
            Placed(
                new KeyPanel(
                    model, [this, &model] { Dispatch([&] { form_.Panel1Click(model); }); }, this),
                QStringLiteral("Panel") + QString::number(key), place);
        }
    }
}

// BindTimer reads the interval once, so the model must have it by now; switching the model on or
// off later is followed. Each tick goes through Dispatch, which also renews the setting tips and
// checks for a request to quit.
void FormMain::BuildTimer() {
    auto* timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("Timer1"));
    BindTimer(form_.Timer1, *timer, HandlerFor(&TFormMain::Timer1Timer));
}

}  // namespace ui
