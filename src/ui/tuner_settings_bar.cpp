/*
 * Shows one set of tuner settings in five controls and reports the player's changes. settings_ is
 * the copy that counts: Show replaces it and then sets the controls with their signals blocked,
 * while the controls' handlers write single fields and call Changed. The temperament list goes
 * through TemperamentPicked instead, which passes a changed copy to Show before it calls Changed,
 * so the handler finds the new values in Settings().
 */
#include "ui/tuner_settings_bar.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QSignalBlocker>

#include "tuning/note_spelling.h"
#include "ui/tuner_texts.h"

namespace ui {

namespace {

// The temperament list: equal temperament, the chosen file, and the entry
// that opens the dialog.
constexpr int kEqualEntry = 0;
// The row is there even without a file, hidden by Show, so that the numbers of the entries stay
// fixed.
constexpr int kFileEntry = 1;
constexpr int kChooseEntry = 2;

QLabel* Caption(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

TunerSettingsBar::TunerSettingsBar(QWidget* parent)
    : QWidget(parent),
      a4_(new QDoubleSpinBox(this)),
      transposition_(new QComboBox(this)),
      temperament_(new QComboBox(this)),
      reference_(new QComboBox(this)),
      inTune_(new QSpinBox(this)) {
    a4_->setObjectName(QStringLiteral("TunerA4"));
    transposition_->setObjectName(QStringLiteral("TunerTransposition"));
    temperament_->setObjectName(QStringLiteral("TunerTemperament"));
    reference_->setObjectName(QStringLiteral("TunerReference"));
    inTune_->setObjectName(QStringLiteral("TunerInTune"));

    a4_->setRange(tuner::kLowestA4Hz, tuner::kHighestA4Hz);
    a4_->setDecimals(1);
    a4_->setSingleStep(tuner::kA4StepHz);
    a4_->setSuffix(QStringLiteral(" Hz"));
    // A half-typed number is not reported; the change comes when the entry is finished.
    a4_->setKeyboardTracking(false);
    // The row number doubles as the index into kTranspositions, in the handler below and in Show,
    // so the two must keep the same order.
    for (const tuning::Transposition transposition : tuning::kTranspositions) {
        transposition_->addItem(tuner_texts::TranspositionChoice(transposition));
    }
    temperament_->addItem(tuner_texts::EqualTemperament());
    temperament_->addItem(QString());
    temperament_->addItem(tuner_texts::ChooseScale());
    inTune_->setRange(static_cast<int>(tuner::kNarrowestInTuneCents),
                      static_cast<int>(tuner::kWidestInTuneCents));
    inTune_->setPrefix(QStringLiteral("±"));
    inTune_->setSuffix(tuner_texts::CentsUnit());
    inTune_->setKeyboardTracking(false);
    // Rows follow the pitch classes from 0, so the row number can be stored as scaleReference as
    // it stands.
    for (int pitchClass = 0; pitchClass < tuning::kPitchClasses; ++pitchClass) {
        reference_->addItem(QString::fromStdString(tuning::PitchClassName(pitchClass)));
    }

    // The pitch settings above, the temperament below.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Caption(tuner_texts::A4Caption(), a4_, this), 0, 0);
    layout->addWidget(a4_, 0, 1);
    layout->addWidget(Caption(tuner_texts::TranspositionCaption(), transposition_, this), 0, 2);
    layout->addWidget(transposition_, 0, 3);
    layout->addWidget(Caption(tuner_texts::InTuneCaption(), inTune_, this), 0, 4);
    layout->addWidget(inTune_, 0, 5);
    layout->addWidget(Caption(tuner_texts::TemperamentCaption(), temperament_, this), 1, 0);
    layout->addWidget(temperament_, 1, 1, 1, 3);
    layout->addWidget(Caption(tuner_texts::ReferenceCaption(), reference_, this), 1, 4);
    layout->addWidget(reference_, 1, 5);
    layout->setColumnStretch(3, 1);

    // Connected after the lists are filled: the first item added to an empty combo box becomes
    // current and is signalled, which would overwrite settings_ during construction.
    connect(a4_, &QDoubleSpinBox::valueChanged, this, [this](double hz) {
        settings_.a4Hz = tuner::FitA4(hz);
        Changed();
    });
    connect(transposition_, &QComboBox::currentIndexChanged, this, [this](int index) {
        settings_.transposition = tuning::kTranspositions[static_cast<std::size_t>(index)];
        Changed();
    });
    connect(inTune_, &QSpinBox::valueChanged, this, [this](int cents) {
        settings_.inTuneCents = tuner::FitInTuneCents(cents);
        Changed();
    });
    // activated comes for a pick by the user even if the entry was current already, and not for
    // setCurrentIndex.
    connect(temperament_, &QComboBox::activated, this,
            [this](int index) { TemperamentPicked(index); });
    connect(reference_, &QComboBox::currentIndexChanged, this, [this](int index) {
        settings_.scaleReference = index;
        Changed();
    });
}

// Does not call Changed, so settings can be loaded without being reported as a change by the
// player.
void TunerSettingsBar::Show(const tuner::TunerSettings& settings) {
    settings_ = settings;
    const QSignalBlocker blockA4(a4_);
    const QSignalBlocker blockTransposition(transposition_);
    const QSignalBlocker blockTemperament(temperament_);
    const QSignalBlocker blockReference(reference_);
    const QSignalBlocker blockInTune(inTune_);
    a4_->setValue(settings.a4Hz);
    for (std::size_t i = 0; i < tuning::kTranspositions.size(); ++i) {
        if (tuning::kTranspositions[i] == settings.transposition) {
            transposition_->setCurrentIndex(static_cast<int>(i));
        }
    }
    const QString file = QString::fromStdString(settings.scalePath);
    temperament_->setItemText(kFileEntry, QFileInfo(file).fileName());
    temperament_->setItemData(kFileEntry, file, Qt::ToolTipRole);
    if (auto* list = qobject_cast<QListView*>(temperament_->view())) {
        list->setRowHidden(kFileEntry, file.isEmpty());
    }
    temperament_->setCurrentIndex(file.isEmpty() ? kEqualEntry : kFileEntry);
    reference_->setCurrentIndex(settings.scaleReference);
    // The starting note matters for a scale file; equal temperament is the same whichever note it
    // starts on.
    reference_->setEnabled(!file.isEmpty());
    // The fraction is dropped, so 7.5 becomes 7 for the box; with the signals blocked, settings_
    // keeps 7.5.
    inTune_->setValue(static_cast<int>(settings.inTuneCents));
}

// The path is taken without reading the file, so settings_ can name one that holds no usable
// scale.
void TunerSettingsBar::ChooseScaleFile(const QString& path) {
    tuner::TunerSettings chosen = settings_;
    chosen.scalePath = path.toStdString();
    Show(chosen);
    Changed();
}

// By now the list already shows the picked entry, so a cancelled dialog has to set it back.
// Picking the file entry keeps the path and equal temperament clears it; both are reported, even
// when nothing changed.
void TunerSettingsBar::TemperamentPicked(int index) {
    if (index == kChooseEntry) {
        const QString path = QFileDialog::getOpenFileName(this, tuner_texts::ScaleDialogTitle(),
                                                          QString(), tuner_texts::ScaleFilter());
        if (path.isEmpty()) {
            Show(settings_);  // the list goes back to what is in use
            return;
        }
        ChooseScaleFile(path);
        return;
    }
    tuner::TunerSettings chosen = settings_;
    if (index == kEqualEntry) {
        chosen.scalePath.clear();
    }
    Show(chosen);
    Changed();
}

void TunerSettingsBar::Changed() {
    // Without a handler the change still stands in settings_.
    if (onChanged_) {
        onChanged_();
    }
}

}  // namespace ui
