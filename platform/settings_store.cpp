#include "platform/settings_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QSettings>

#include <memory>

#ifdef Q_OS_WIN
#include "platform/windows_header.h"
#else
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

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

// How long a start waits for another instance that holds the store's lock, in milliseconds.
constexpr int kLockWait = 5000;

// The names tried for one file kept aside in one second: the time alone, then with -2 to -99.
constexpr int kKeptNamesMax = 99;

enum class Renamed { Done, Taken, Failed };

// Renames a file unless something stands at the new name already, which is never replaced.
// Not QFile::rename: where it cannot rename it copies the file, a gigabyte and more here, and
// truncates whatever took the new name meanwhile.
Renamed rename_unless_taken(const QString& from, const QString& to) {
#ifdef Q_OS_WIN
    const QString source = QDir::toNativeSeparators(from);
    const QString target = QDir::toNativeSeparators(to);
    if (MoveFileExW(reinterpret_cast<const wchar_t*>(source.utf16()),
                    reinterpret_cast<const wchar_t*>(target.utf16()), 0)) {
        return Renamed::Done;
    }
    const DWORD error = GetLastError();
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? Renamed::Taken
                                                                       : Renamed::Failed;
#else
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // A second name for the file, then the first one removed: link() never replaces.
    if (::link(source.constData(), target.constData()) == 0) {
        if (::unlink(source.constData()) == 0) {
            return Renamed::Done;
        }
        ::unlink(target.constData());
        return Renamed::Failed;
    }
    if (errno == EEXIST) {
        return Renamed::Taken;
    }
    // A file system without hard links (FAT), or one that allows no link to another user's
    // file: rename() once nothing stands at the new name; only this program, under the lock,
    // makes such names.
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) {
        return Renamed::Failed;
    }
    struct stat taken;
    if (::lstat(target.constData(), &taken) == 0) {
        return Renamed::Taken;
    }
    return errno == ENOENT && ::rename(source.constData(), target.constData()) == 0
               ? Renamed::Done
               : Renamed::Failed;
#endif
}

// Moves a store file larger than kFileSizeMax aside, under a name that says what it is; true
// when no such file stands at the store's path any more. Done under the lock that QSettings
// takes while it writes the file, so that no instance's fresh store is moved aside instead.
bool keep_aside(const QString& file) {
    QLockFile lock(file + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWait)) {
        return false; // a read-only folder, or another instance that does not let go
    }
    const QFileInfo info(file);
    if (info.isSymLink() || (info.exists() && !info.isFile())) {
        return false;
    }
    if (!info.exists() || info.size() <= kFileSizeMax) {
        return true; // moved aside or replaced by another instance meanwhile
    }
    const QString stem =
        file + QLatin1String(kDamagedSuffix) +
        QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 1; n <= kKeptNamesMax; ++n) {
        const QString name = n == 1 ? stem : stem + QLatin1Char('-') + QString::number(n);
        switch (rename_unless_taken(file, name)) {
        case Renamed::Done:
            return true;
        case Renamed::Taken:
            break;
        case Renamed::Failed:
            return false;
        }
    }
    return false;
}

// The store, or none when something other than a regular file stands at its path: a FIFO or a
// device would block or never end a read, a folder cannot be replaced by the new file. Only
// the application's own file is read, not the organisation's or the system's fallbacks.
// A file larger than kFileSizeMax is kept aside first: QSettings reads a file whole into memory
// (a 1 GB file took seconds and gigabytes, or ended in bad_alloc), and rewriting it would lose
// whatever it holds. Where it cannot be kept aside there is no store.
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
    if (info.exists() && (!info.isFile() || (info.size() > kFileSizeMax && !keep_aside(file)))) {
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
