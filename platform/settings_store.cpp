#include "platform/settings_store.h"

#include <QFileInfo>
#include <QSettings>

#include <memory>

namespace telvana::settings_store {

namespace {

QString path(const QString& section, const QString& key) {
    return section + QLatin1Char('/') + key;
}

QString& root() {
    static QString chosen;
    return chosen;
}

// The application's file in the root's folder, or in the user's settings folder, the one
// QSettings(organization, application) keeps. QSettings tells no folder set by QSettings::setPath,
// but the file that it names for a settings object of no organisation lies directly in that
// folder.
QString store_file(const QString& application) {
    QString folder = root();
    if (folder.isEmpty()) {
        const QSettings probe(QSettings::NativeFormat, QSettings::UserScope, QString(), QString());
        folder = QFileInfo(probe.fileName()).path();
    }
    return folder + QLatin1Char('/') + QString::fromLatin1(kOrganization) + QLatin1Char('/') +
           application + QStringLiteral(".conf");
}

// The store, or none when something other than a regular file stands at its path: a FIFO or a
// device would block or never end a read, a folder cannot be replaced by the new file. Only
// the application's own file is read, not the organisation's or the system's fallbacks.
// A file larger than kFileSizeMax is no store either: QSettings reads a file whole into memory
// (a 1 GB file took seconds and gigabytes, or ended in bad_alloc), and rewriting it would lose
// whatever it holds.
std::unique_ptr<QSettings> open(const QString& application) {
#ifdef Q_OS_WIN
    // The registry: nothing there can block a reader or writer.
    const QString organization = QString::fromLatin1(kOrganization);
    if (root().isEmpty()) {
        return std::make_unique<QSettings>(organization, application);
    }
    if (root().startsWith(QLatin1String("HKEY_CURRENT_USER\\"))) {
        return std::make_unique<QSettings>(root() + QLatin1Char('\\') + organization +
                                               QLatin1Char('\\') + application,
                                           QSettings::NativeFormat);
    }
#endif
    const QString file = store_file(application);
    const QFileInfo info(file);
    if (info.exists() && (!info.isFile() || info.size() > kFileSizeMax)) {
        return nullptr;
    }
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

} // namespace

void set_root(const QString& chosen) { root() = chosen; }

QString read(const QString& application, const QString& section, const QString& key,
             const QString& fallback) {
    const std::unique_ptr<QSettings> settings = open(application);
    if (!settings) {
        return fallback;
    }
    const QVariant value = settings->value(path(section, key));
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
    const std::unique_ptr<QSettings> settings = open(application);
    if (!settings) {
        return false;
    }
    for (const auto& [key, value] : values) {
        settings->setValue(path(section, key), value);
    }
    // One sync writes them all, under the store's lock and by atomic replacement of its file.
    settings->sync();
    // A file that did not parse is still rewritten with the new values; only access fails.
    return settings->status() != QSettings::AccessError;
}

} // namespace telvana::settings_store
