/*
 * Reads and writes the tuner's settings under one key per value, and separately whether its window
 * was open. Loading starts from a default TunerSettings and passes each number through a function
 * that fits it, while saving writes the values as they are.
 */
#include "ui/tuner_settings_store.h"

#include <QString>

#include "tuning/note_spelling.h"
#include "tuning/transposition.h"
#include "ui/program_settings.h"

namespace ui {

namespace {

const QString kOpenKey = QStringLiteral("tuner/open");
const QString kA4Key = QStringLiteral("tuner/a4");
const QString kTranspositionKey = QStringLiteral("tuner/transposition");
const QString kScaleKey = QStringLiteral("tuner/scale");
const QString kScaleReferenceKey = QStringLiteral("tuner/scaleReference");
const QString kInTuneKey = QStringLiteral("tuner/inTuneCents");

}  // namespace

tuner::TunerSettings StoredTunerSettings() {
    tuner::TunerSettings stored;
    stored.a4Hz = tuner::FitA4(StoredSetting(kA4Key, stored.a4Hz).toDouble());
    stored.transposition =
        tuning::ParseTransposition(StoredSetting(kTranspositionKey).toString().toStdString())
            .value_or(tuning::Transposition::concert);
    // An empty path stands for equal temperament.
    stored.scalePath = StoredSetting(kScaleKey).toString().toStdString();
    stored.scaleReference = tuning::PitchClassOf(StoredSetting(kScaleReferenceKey, 0).toInt());
    stored.inTuneCents =
        tuner::FitInTuneCents(StoredSetting(kInTuneKey, stored.inTuneCents).toDouble());
    return stored;
}

void StoreTunerSettings(const tuner::TunerSettings& stored) {
    StoreSetting(kA4Key, stored.a4Hz);
    // Stored by name and not by number, so the enumeration can be reordered without changing the
    // meaning of what was saved.
    StoreSetting(kTranspositionKey,
                 QString::fromStdString(tuning::TranspositionName(stored.transposition)));
    StoreSetting(kScaleKey, QString::fromStdString(stored.scalePath));
    StoreSetting(kScaleReferenceKey, stored.scaleReference);
    StoreSetting(kInTuneKey, stored.inTuneCents);
}

bool TunerWasOpen() {
    return StoredSetting(kOpenKey, false).toBool();
}

void RememberTunerOpen(bool open) {
    StoreSetting(kOpenKey, open);
}

}  // namespace ui
