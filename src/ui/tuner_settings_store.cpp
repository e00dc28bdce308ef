#include "ui/tuner_settings_store.h"

#include <QSettings>
#include <QString>

#include "tuning/note_spelling.h"
#include "tuning/transposition.h"

namespace ui {

namespace {

const QString kSettingsName = QStringLiteral("Quenmora");
const QString kOpenKey = QStringLiteral("tuner/open");
const QString kA4Key = QStringLiteral("tuner/a4");
const QString kTranspositionKey = QStringLiteral("tuner/transposition");
const QString kScaleKey = QStringLiteral("tuner/scale");
const QString kScaleReferenceKey = QStringLiteral("tuner/scaleReference");
const QString kInTuneKey = QStringLiteral("tuner/inTuneCents");

}  // namespace

tuner::TunerSettings StoredTunerSettings() {
    const QSettings settings(kSettingsName, kSettingsName);
    tuner::TunerSettings stored;
    stored.a4Hz = tuner::FitA4(settings.value(kA4Key, stored.a4Hz).toDouble());
    stored.transposition =
        tuning::ParseTransposition(settings.value(kTranspositionKey).toString().toStdString())
            .value_or(tuning::Transposition::concert);
    stored.scalePath = settings.value(kScaleKey).toString().toStdString();
    stored.scaleReference = tuning::PitchClassOf(settings.value(kScaleReferenceKey, 0).toInt());
    stored.inTuneCents =
        tuner::FitInTuneCents(settings.value(kInTuneKey, stored.inTuneCents).toDouble());
    return stored;
}

void StoreTunerSettings(const tuner::TunerSettings& stored) {
    QSettings settings(kSettingsName, kSettingsName);
    settings.setValue(kA4Key, stored.a4Hz);
    settings.setValue(kTranspositionKey,
                      QString::fromStdString(tuning::TranspositionName(stored.transposition)));
    settings.setValue(kScaleKey, QString::fromStdString(stored.scalePath));
    settings.setValue(kScaleReferenceKey, stored.scaleReference);
    settings.setValue(kInTuneKey, stored.inTuneCents);
}

bool TunerWasOpen() {
    const QSettings settings(kSettingsName, kSettingsName);
    return settings.value(kOpenKey, false).toBool();
}

void RememberTunerOpen(bool open) {
    QSettings settings(kSettingsName, kSettingsName);
    settings.setValue(kOpenKey, open);
}

}  // namespace ui
