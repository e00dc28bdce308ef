#pragma once

#include <QString>
#include <QVariant>

namespace ui {

// What the program keeps from one run to the next, by key.
QVariant StoredSetting(const QString& key, const QVariant& fallback = {});
void StoreSetting(const QString& key, const QVariant& value);

}  // namespace ui
