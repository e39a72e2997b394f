#include "platform/settings_store.h"

#include <QSettings>

namespace telvana::settings_store {

namespace {

QString path(const QString& section, const QString& key) {
    return section + QLatin1Char('/') + key;
}

} // namespace

QString read(const QString& application, const QString& section, const QString& key,
             const QString& fallback) {
    const QSettings settings(QString::fromLatin1(kOrganization), application);
    const QVariant value = settings.value(path(section, key));
    if (!value.isValid()) {
        return fallback;
    }
    return value.toString();
}

bool write(const QString& application, const QString& section, const QString& key,
           const QString& value) {
    QSettings settings(QString::fromLatin1(kOrganization), application);
    settings.setValue(path(section, key), value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace telvana::settings_store
