/*
 * Runs a window that listens to the input while it is shown and draws what its model makes of the
 * readings. Showing it calls Listen, which restarts the model and starts the tuner; batches then
 * pass through TakeReadings into the model, and a timer tick has ShowReadings draw them. A failed
 * start, an end told by the tuner and a silent stream all meet in InputEnded, which arms the retry
 * timer to call Listen again. Settings take their own path, through ApplySettings, into the same
 * drawing.
 */
#include "ui/tuner_window.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "tuner/tuner_picture.h"
#include "ui/canvas_view.h"
#include "ui/tuner_settings_bar.h"
#include "ui/tuner_settings_store.h"
#include "ui/tuner_texts.h"

namespace ui {

namespace {

constexpr QSize kFirstSize{560, 540};
constexpr QSize kSmallestSize{440, 420};
// A screen refreshes about this often; more readings a second would not be seen.
constexpr int kShowIntervalMs = 16;
// Counted from the failure, as InputEnded starts the timer.
constexpr int kRetryIntervalMs = 1000;
// A stream delivers every few milliseconds; one silent this long has stopped,
// as a stream of a sound server that went away may without a word.
constexpr qint64 kStalledStreamMs = 1500;
constexpr int kNotePixels = 88;
constexpr int kCentsPixels = 30;
constexpr int kDirectionPixels = 20;
constexpr int kGaugeHeight = 84;
constexpr int kLevelHeight = 24;
constexpr int kTraceHeight = 170;

const QColor kSureText(0, 0, 0);
const QColor kDoubtfulText(160, 160, 160);

QLabel* MakeLabel(const char* name, int pixels, bool bold, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// Changes only the text role in a copy of the label's palette, so its other colours stay.
void Tint(QLabel& label, const QColor& colour) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, colour);
    label.setPalette(palette);
}

}  // namespace

// tuner_ is the last member, so what its two callbacks touch is already constructed when it
// receives them. The confidence is set in 20 * 3 / 4 = 15 pixels.
TunerWindow::TunerWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      note_(MakeLabel("TunerNote", kNotePixels, true, this)),
      cents_(MakeLabel("TunerCents", kCentsPixels, true, this)),
      direction_(MakeLabel("TunerDirection", kDirectionPixels, false, this)),
      hertz_(MakeLabel("TunerHertz", kDirectionPixels, false, this)),
      confidence_(MakeLabel("TunerConfidence", kDirectionPixels * 3 / 4, false, this)),
      gauge_(new CanvasView(this)),
      level_(new CanvasView(this)),
      trace_(new CanvasView(this)),
      settingsBar_(new TunerSettingsBar(this)),
      status_(new QLabel(this)),
      tuner_({[this](std::span<const tuner::TunerReading> readings) { TakeReadings(readings); },
              [this](tuner::InputProblem problem) { InputEnded(problem); }}) {
    setObjectName(QStringLiteral("TunerWindow"));
    setWindowTitle(tuner_texts::Title());
    setMinimumSize(kSmallestSize);
    resize(kFirstSize);
    gauge_->setObjectName(QStringLiteral("TunerGauge"));
    level_->setObjectName(QStringLiteral("TunerLevel"));
    trace_->setObjectName(QStringLiteral("TunerTrace"));
    status_->setObjectName(QStringLiteral("TunerStatus"));
    status_->setWordWrap(true);
    gauge_->setFixedHeight(kGaugeHeight);
    level_->setFixedHeight(kLevelHeight);
    trace_->setMinimumHeight(kTraceHeight);
    // Room for the widest name, so that the figures beside it stay put.
    note_->setMinimumWidth(QFontMetrics(note_->font()).horizontalAdvance(QStringLiteral("C♯-1")));
    note_->setAlignment(Qt::AlignCenter);

    auto* figures = new QVBoxLayout;
    figures->addStretch();
    figures->addWidget(cents_);
    figures->addWidget(direction_);
    figures->addWidget(hertz_);
    figures->addWidget(confidence_);
    figures->addStretch();
    auto* reading = new QHBoxLayout;
    reading->addWidget(note_);
    reading->addSpacing(16);
    reading->addLayout(figures, 1);
    auto* input = new QHBoxLayout;
    input->addWidget(new QLabel(tuner_texts::InputCaption(), this));
    input->addWidget(level_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(reading);
    layout->addWidget(gauge_);
    layout->addLayout(input);
    layout->addWidget(trace_, 1);
    layout->addWidget(settingsBar_);
    layout->addWidget(status_);

    // Any one canvas renewed redraws all three from the model, with no new reading needed.
    for (CanvasView* view : {gauge_, level_, trace_}) {
        view->SetOnRenewed([this] { DrawPictures(); });
    }
    settings_ = StoredTunerSettings();
    // The bar is filled before its handler is set, so showing the stored settings cannot store
    // them again.
    settingsBar_->Show(settings_);
    settingsBar_->SetOnChanged([this] {
        settings_ = settingsBar_->Settings();
        StoreTunerSettings(settings_);
        ApplySettings();
    });
    showTimer_.setInterval(kShowIntervalMs);
    connect(&showTimer_, &QTimer::timeout, this, [this] { ShowWaitingReadings(); });
    retryTimer_.setSingleShot(true);
    retryTimer_.setInterval(kRetryIntervalMs);
    connect(&retryTimer_, &QTimer::timeout, this, [this] { Listen(); });
    ApplySettings();
}

// Stops the tuner while the model, labels and timers its callbacks use are all still alive.
TunerWindow::~TunerWindow() {
    tuner_.Stop();
}

void TunerWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    showTimer_.start();
    Listen();
}

void TunerWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A retry left pending would call Listen and start the tuner behind a hidden window.
    retryTimer_.stop();
    showTimer_.stop();
    tuner_.Stop();
}

// Qt hides a visible window only after this returns, so hideEvent is still to come when the
// handler runs.
void TunerWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (onClosed_) {
        onClosed_();
    }
}

void TunerWindow::Listen() {
    model_.Restart();
    // The clock starts before the tuner, so a stream that never delivers also gets its full 1500
    // ms, with no time carried over from an earlier one.
    sinceReadings_.start();
    const tuner::InputProblem problem = tuner_.Start();
    if (problem == tuner::InputProblem::none) {
        ShowProblem({});
    } else {
        InputEnded(problem);
    }
    ShowReadings();
}

// A stream silent since 0 ms is given up at the first tick past 1500 ms and tried again 1000 ms
// later, near 2500 ms.
void TunerWindow::ShowWaitingReadings() {
    if (readingsWaiting_) {
        ShowReadings();
    } else if (tuner_.Running() && sinceReadings_.elapsed() > kStalledStreamMs) {
        // Were the tuner still running at the next tick, this branch would be taken again and set
        // the retry timer back before it could fire.
        tuner_.Stop();
        InputEnded(tuner::InputProblem::deviceLost);
    }
}

// Draws nothing itself: with a batch every 4 ms, about four of them share one drawing at the next
// 16 ms tick.
void TunerWindow::TakeReadings(std::span<const tuner::TunerReading> readings) {
    for (const tuner::TunerReading& reading : readings) {
        model_.Take(reading);
    }
    readingsWaiting_ = true;
    sinceReadings_.start();
}

// Starting a running timer sets it back, so problems in quick succession leave a single retry,
// 1000 ms after the last.
void TunerWindow::InputEnded(tuner::InputProblem problem) {
    ShowProblem(tuner_texts::InputProblem(problem) + QStringLiteral(" ") + tuner_texts::Retrying());
    retryTimer_.start();
}

// The input problem comes first, then the scale problem; empty ones are left out, so two empty
// texts clear the label.
void TunerWindow::ShowProblem(const QString& text) {
    inputProblem_ = text;
    QStringList lines;
    for (const QString& line : {inputProblem_, scaleProblem_}) {
        if (!line.isEmpty()) {
            lines << line;
        }
    }
    status_->setText(lines.join(QLatin1Char('\n')));
}

void TunerWindow::ApplySettings() {
    const tuner::TuningLoad load = tuner::LoadTuning(settings_);
    // Cleared first, so that a scale that loads takes the previous message away.
    scaleProblem_.clear();
    if (load.scaleProblem) {
        scaleProblem_ = tuner_texts::ScaleProblem(QString::fromStdString(settings_.scalePath),
                                                  *load.scaleProblem);
    }
    model_.SetTuning(load.tuning);
    // Hands the standing input problem back in, to rebuild the status line with the new scale
    // text.
    ShowProblem(inputProblem_);
    ShowReadings();
}

void TunerWindow::ShowReadings() {
    // Cleared on every path here, so a drawing caused by new settings also serves the readings
    // that were waiting.
    readingsWaiting_ = false;
    ++updates_;
    const tuner::TunerDisplay& display = model_.Display();
    if (display.note) {
        const double cents = display.note->cents;
        note_->setText(QString::fromStdString(display.note->name));
        cents_->setText(tuner_texts::Cents(cents));
        direction_->setText(tuner_texts::Direction(cents, settings_.inTuneCents));
        hertz_->setText(tuner_texts::Hertz(display.hz));
        confidence_->setText(tuner_texts::Confidence(display.confidence));
    } else {
        for (QLabel* label : {note_, cents_, direction_, hertz_, confidence_}) {
            label->clear();
        }
    }
    // Only a doubtful voicing greys the text, and the confidence figure keeps its own colour.
    const QColor& ink = display.voicing == tuner::Voicing::doubtful ? kDoubtfulText : kSureText;
    for (QLabel* label : {note_, cents_, direction_, hertz_}) {
        Tint(*label, ink);
    }
    DrawPictures();
}

void TunerWindow::DrawPictures() {
    const tuner::TunerDisplay& display = model_.Display();
    tuner::DrawGauge(gauge_->Canvas(), display, settings_.inTuneCents);
    tuner::DrawLevel(level_->Canvas(), display.levelDb, display.clipping,
                     tuner_texts::ClipWarning().toStdString());
    tuner::DrawTrace(trace_->Canvas(), model_.Trace(), model_.Now(), model_.Tuning(),
                     settings_.inTuneCents);
}

}  // namespace ui
