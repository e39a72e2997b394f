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
    return write(application, section, {{key, value}});
}

bool write(const QString& application, const QString& section,
           const std::vector<std::pair<QString, QString>>& values) {
    QSettings settings(QString::fromLatin1(kOrganization), application);
    for (const auto& [key, value] : values) {
        settings.setValue(path(section, key), value);
    }
    // One sync writes them all, under the store's lock and by atomic replacement of its file.
    settings.sync();
    // A file that did not parse is still rewritten with the new values; only access fails.
    return settings.status() != QSettings::AccessError;
}

} // namespace telvana::settings_store
