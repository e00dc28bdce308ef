/*
 * Reads and writes persistent values through a QSettings object made for each call.
 */
#include "ui/program_settings.h"

#include <QSettings>

namespace ui {

namespace {

// Organisation and application name alike; after a change, values stored earlier are no longer
// found.
const QString kSettingsName = QStringLiteral("Quenmora");

}  // namespace

QVariant StoredSetting(const QString& key, const QVariant& fallback) {
    const QSettings settings(kSettingsName, kSettingsName);
    return settings.value(key, fallback);
}

void StoreSetting(const QString& key, const QVariant& value) {
    QSettings settings(kSettingsName, kSettingsName);
    settings.setValue(key, value);
}

}  // namespace ui
