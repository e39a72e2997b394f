#include "platform/settings_store.h"

#include "rules/quoting.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QSettings>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#ifdef Q_OS_WIN
#include "platform/windows_header.h"
#else
#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace telvana::settings_store {

namespace {

// The messages of a write that keeps nothing, or that kept a file aside; the file in each is
// quoted.
const char* const kContext = "Telvana";
const char* const kNotKept = QT_TRANSLATE_NOOP("Telvana", "the window's place is not kept: %1");
const char* const kLinkToForeign = QT_TRANSLATE_NOOP(
    "Telvana", "%1 is a link to %2, which is not a settings file of Telvana!; both are left as "
               "they are (point the link at an empty file, or remove it)");
const char* const kLinkToLarge = QT_TRANSLATE_NOOP(
    "Telvana", "%1 is a link to %2, which is larger than a settings file of Telvana! can be; "
               "both are left as they are");
const char* const kNotAFile = QT_TRANSLATE_NOOP(
    "Telvana",
    "%1 is not a regular file (a folder, a named pipe or a device); it is left as it is");
const char* const kLinkToNotAFile = QT_TRANSLATE_NOOP(
    "Telvana", "%1 is a link to %2, which is not a regular file (a folder, a named pipe or a "
               "device); both are left as they are");
const char* const kNotALock = QT_TRANSLATE_NOOP(
    "Telvana", "%1 stands where the lock file of the settings goes and is not one (%2); it is "
               "left as it is (remove it)");
const char* const kLockFolder = QT_TRANSLATE_NOOP("Telvana", "a folder");
const char* const kLockPipe = QT_TRANSLATE_NOOP("Telvana", "a named pipe");
const char* const kLockLink = QT_TRANSLATE_NOOP("Telvana", "a symbolic link");
const char* const kLockOther = QT_TRANSLATE_NOOP("Telvana", "a device or a socket");
const char* const kLockUnreadable = QT_TRANSLATE_NOOP("Telvana", "a file that cannot be read: %1");
const char* const kLockForeign = QT_TRANSLATE_NOOP("Telvana", "a file that holds no lock");
const char* const kLockHeld =
    QT_TRANSLATE_NOOP("Telvana", "another Telvana! holds the lock %1 and does not let go");
const char* const kCannotWrite = QT_TRANSLATE_NOOP("Telvana", "cannot write %1: %2");
const char* const kChanged = QT_TRANSLATE_NOOP(
    "Telvana", "%1 changed while the settings were being written; it is left as it is");
const char* const kCannotKeepAside = QT_TRANSLATE_NOOP(
    "Telvana", "%1 is not a settings file of Telvana! and cannot be kept aside: %2");
const char* const kKeptAside =
    QT_TRANSLATE_NOOP("Telvana", "%1 was not a settings file of Telvana! and is kept as %2");

QString tr(const char* text) { return QCoreApplication::translate(kContext, text); }

// The cause where QSettings or Qt tells none but that access failed, in the system's words.
QString denied() { return QString::fromLocal8Bit(std::strerror(EACCES)); }

// A path as messages quote it (escaped, cut), from the bytes of its name.
QString quoted(const QString& path) {
    return QString::fromStdString(rules::texts::quote(QFile::encodeName(path).toStdString()));
}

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

QString lock_file(const QString& file) { return file + QStringLiteral(".lock"); }

// How long a write waits for another instance that holds the store's lock, in milliseconds.
constexpr int kLockWait = 5000;

// The names tried for one file kept aside in one second: the time alone, then with -2 to -99.
constexpr int kKeptNamesMax = 99;

// Whether bytes are what QSettings writes for the layout's sections and keys: "[Section]"
// lines, "Key=value" lines below them with values of printable UTF-8, and blank lines; an empty
// file too. Anything else (another program's file, a comment, a key of no section) is not ours.
bool holds_only_ours(const QByteArray& bytes, const Layout& layout) {
    const Layout::Section* section = nullptr;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        if (line.isEmpty()) {
            continue;
        }
        if (line.startsWith('[') && line.endsWith(']')) {
            const QByteArray name = line.mid(1, line.size() - 2);
            section = nullptr;
            for (const Layout::Section& known : layout.sections) {
                if (known.name.toUtf8() == name) {
                    section = &known;
                }
            }
            if (section == nullptr) {
                return false;
            }
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (section == nullptr || equals <= 0 ||
            !section->keys.contains(QString::fromLatin1(line.left(equals)))) {
            return false;
        }
        const QByteArray value = line.mid(equals + 1);
        for (const char byte : value) {
            if (static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F) {
                return false;
            }
        }
        if (QString::fromUtf8(value).toUtf8() != value) {
            return false; // not UTF-8
        }
    }
    return true;
}

// What a write found at the store's path, under the store's lock.
struct Found {
    enum Kind {
        Absent,   // nothing: a new file is made at path
        Ours,     // a store of ours, its bytes read
        Foreign,  // a regular file that is not ours (too large, or other lines)
        NotAFile, // a folder, FIFO or device
        Failed,   // it could not be looked at: cause
    };
    Kind kind = Absent;
    bool too_large = false; // Foreign: larger than kFileSizeMax, not read
    QString path;           // where the file is written: the store's path, or a link's target
    bool linked = false;    // path is a link's target
    QByteArray bytes;       // Ours: what it holds
    QString cause;          // Failed: why, in the system's words
#ifndef Q_OS_WIN
    files::Identity identity; // Ours, Foreign: the file looked at
    files::Pin pin;           // which is held until it is replaced
    struct stat status {};
#endif
};

#ifndef Q_OS_WIN
QString system_cause(int error) {
    return error == files::kChangedMeanwhile ? QString()
                                             : QString::fromLocal8Bit(std::strerror(error));
}

// Reads a regular file through a descriptor that neither follows a link at path's end nor
// waits on a FIFO, at most kFileSizeMax + 1 bytes; status is the file's own.
int read_plain(const std::string& name, QByteArray& bytes, struct stat& status) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    int cause = 0;
    if (fstat(fd, &status) != 0) {
        cause = errno;
    } else if (S_ISREG(status.st_mode) && status.st_size <= kFileSizeMax) {
        bytes.resize(kFileSizeMax + 1);
        qsizetype done = 0;
        for (;;) {
            const ssize_t count =
                ::read(fd, bytes.data() + done, static_cast<std::size_t>(bytes.size() - done));
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count < 0) {
                cause = errno;
            }
            if (count <= 0 || (done += count) == bytes.size()) {
                break;
            }
        }
        bytes.truncate(done);
    }
    ::close(fd);
    return cause;
}
#endif

// Looks at what stands at the store's path, through a link to its target, and reads it when
// it is a regular file of a size that a store may have.
Found look_at(const QString& file, const Layout& layout) {
    Found found;
    found.path = file;
#ifdef Q_OS_WIN
    QFileInfo info(file);
    int links = 0;
    while (info.isSymLink() && links++ < 40) {
        found.linked = true;
        found.path = info.symLinkTarget();
        info = QFileInfo(found.path);
    }
    if (!info.exists()) {
        found.kind = info.isSymLink() ? Found::Failed : Found::Absent; // a loop, or nothing yet
        return found;
    }
    if (!info.isFile()) {
        found.kind = Found::NotAFile;
        return found;
    }
    QFile source(found.path);
    if (info.size() > kFileSizeMax) {
        found.kind = Found::Foreign;
        found.too_large = true;
        return found;
    }
    if (!source.open(QIODevice::ReadOnly)) {
        found.kind = Found::Failed;
        found.cause = source.errorString();
        return found;
    }
    found.bytes = source.read(kFileSizeMax + 1);
#else
    std::string name = QFile::encodeName(file).toStdString();
    bool exists = false;
    if (const int cause = files::follow_links(name, exists, found.status); cause != 0) {
        found.kind = Found::Failed;
        found.cause = system_cause(cause);
        return found;
    }
    found.path = QFile::decodeName(QByteArray::fromStdString(name));
    found.linked = found.path != file;
    if (!exists) {
        found.kind = Found::Absent;
        return found;
    }
    if (!S_ISREG(found.status.st_mode)) {
        found.kind = Found::NotAFile;
        return found;
    }
    found.pin = files::Pin(name);
    if (const int cause = read_plain(name, found.bytes, found.status); cause != 0) {
        found.kind = Found::Failed;
        found.cause = system_cause(cause);
        return found;
    }
    if (!S_ISREG(found.status.st_mode) || !found.pin.held() ||
        found.pin.identity().device != found.status.st_dev ||
        found.pin.identity().inode != found.status.st_ino) {
        found.kind = Found::NotAFile; // something else came to stand there
        return found;
    }
    found.identity = files::identity_of(found.status);
    if (found.status.st_size > kFileSizeMax) {
        found.kind = Found::Foreign;
        found.too_large = true;
        return found;
    }
#endif
    found.kind = found.bytes.size() <= kFileSizeMax && holds_only_ours(found.bytes, layout)
                     ? Found::Ours
                     : Found::Foreign;
    return found;
}

enum class Renamed { Done, Taken, Failed };

// Renames a file unless something stands at the new name already, which is never replaced.
// Not QFile::rename: where it cannot rename it copies the file, a gigabyte and more here, and
// truncates whatever took the new name meanwhile.
Renamed rename_unless_taken(const QString& from, const QString& to, QString& cause) {
#ifdef Q_OS_WIN
    const QString source = QDir::toNativeSeparators(from);
    const QString target = QDir::toNativeSeparators(to);
    if (MoveFileExW(reinterpret_cast<const wchar_t*>(source.utf16()),
                    reinterpret_cast<const wchar_t*>(target.utf16()), 0)) {
        return Renamed::Done;
    }
    const DWORD error = GetLastError();
    cause = qt_error_string(static_cast<int>(error));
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
        cause = system_cause(errno);
        ::unlink(target.constData());
        return Renamed::Failed;
    }
    if (errno == EEXIST) {
        return Renamed::Taken;
    }
    cause = system_cause(errno);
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
    if (errno == ENOENT && ::rename(source.constData(), target.constData()) == 0) {
        return Renamed::Done;
    }
    cause = system_cause(errno);
    return Renamed::Failed;
#endif
}

// Moves the file at the store's own path aside, under a name that says what it is; the name
// it took, or nothing with cause set. Called under the store's lock.
std::optional<QString> keep_aside(const QString& file, QString& cause) {
    const QString stem =
        file + QLatin1String(kDamagedSuffix) +
        QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 1; n <= kKeptNamesMax; ++n) {
        const QString name = n == 1 ? stem : stem + QLatin1Char('-') + QString::number(n);
        switch (rename_unless_taken(file, name, cause)) {
        case Renamed::Done:
            return name;
        case Renamed::Taken:
            break;
        case Renamed::Failed:
            return std::nullopt;
        }
    }
    cause = QString::fromLocal8Bit(std::strerror(EEXIST));
    return std::nullopt;
}

// What stands at the lock's path when it cannot be a lock file that QLockFile may wait on: a
// folder or a FIFO would keep it waiting for ever (it tries to read the owner from it, and a
// FIFO blocks that read), a link leads elsewhere, a file that cannot be read or holds no lock
// never becomes stale. Empty when the path is free or holds a lock file, whose owner QLockFile
// then judges.
QString unusable_lock(const QString& lock) {
#ifdef Q_OS_WIN
    const QFileInfo info(lock);
    if (info.isSymLink()) {
        return tr(kLockLink);
    }
    if (info.exists() && !info.isFile()) {
        return tr(kLockFolder);
    }
    return {};
#else
    const std::string name = QFile::encodeName(lock).toStdString();
    // A lock file is written at once after it is made: an empty one is given a moment.
    for (int look = 0;; ++look) {
        struct stat status {};
        if (::lstat(name.c_str(), &status) != 0) {
            return {};
        }
        if (S_ISDIR(status.st_mode)) {
            return tr(kLockFolder);
        }
        if (S_ISFIFO(status.st_mode)) {
            return tr(kLockPipe);
        }
        if (S_ISLNK(status.st_mode)) {
            return tr(kLockLink);
        }
        if (!S_ISREG(status.st_mode)) {
            return tr(kLockOther);
        }
        // QLockFile makes its files readable; one that its owner may not read (which root
        // still reads) was not made by it.
        if ((status.st_mode & S_IRUSR) == 0) {
            return tr(kLockUnreadable).arg(system_cause(EACCES));
        }
        QByteArray bytes;
        if (const int cause = read_plain(name, bytes, status); cause != 0) {
            return cause == ENOENT ? QString() : tr(kLockUnreadable).arg(system_cause(cause));
        }
        if (!bytes.isEmpty() || look == 20) {
            // QLockFile's: the owner's process number on the first line.
            const QByteArray pid = bytes.left(bytes.indexOf('\n'));
            bool number = false;
            return pid.toLongLong(&number) > 0 && number ? QString() : tr(kLockForeign);
        }
        QThread::msleep(5);
    }
#endif
}

// The store to read, or none when no regular file of a store's size can be read at its path: a
// FIFO or a device would block or never end a read, a folder holds no values. Only the
// application's own file is read, not the organisation's or the system's fallbacks. A file at
// the store's own path larger than kFileSizeMax is kept aside first: QSettings reads a file whole
// into memory (a 1 GB file took seconds and gigabytes, or ended in bad_alloc). Where it cannot be
// kept aside, and behind a link, there is no store.
std::unique_ptr<QSettings> open_for_reading(const QString& application) {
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
    if (info.exists() && !info.isFile()) {
        return nullptr;
    }
    if (info.exists() && info.size() > kFileSizeMax) {
        if (info.isSymLink() || !unusable_lock(lock_file(file)).isEmpty()) {
            return nullptr;
        }
        QLockFile lock(lock_file(file));
        if (!lock.tryLock(kLockWait)) {
            return nullptr; // a read-only folder, or another instance that does not let go
        }
        const QFileInfo now(file);
        QString cause;
        if (now.isSymLink() || (now.exists() && !now.isFile()) ||
            (now.exists() && now.size() > kFileSizeMax && !keep_aside(file, cause))) {
            return nullptr;
        }
    }
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

bool in_layout(const Layout& store, const QString& section,
               const std::vector<std::pair<QString, QString>>& values) {
    for (const Layout::Section& known : store.sections) {
        if (known.name == section) {
            for (const auto& value : values) {
                if (!known.keys.contains(value.first)) {
                    return false;
                }
            }
            return true;
        }
    }
    return false;
}

// The values written into a new file beside found.path, which then takes its place: only the
// place of the file that was looked at, or a free one. The new file starts from the store's
// bytes (QSettings then keeps their other keys and writes the form it reads back) and takes the
// old one's permissions, or those QSettings gives a new file. Empty, or why it failed.
QString write_beside(const Found& found, const QString& section,
                     const std::vector<std::pair<QString, QString>>& values) {
    const QFileInfo target(found.path);
    QString scratch;
    {
        // The name of a file of our own, in the target's folder (a rename stays there).
        QFile made;
        for (int n = 0; n < 100 && scratch.isEmpty(); ++n) {
            const QString name = target.absolutePath() + QLatin1Char('/') + target.fileName() +
                                 QStringLiteral(".new-%1").arg(QCoreApplication::applicationPid()) +
                                 (n == 0 ? QString() : QLatin1Char('-') + QString::number(n));
            made.setFileName(name);
            if (made.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                scratch = name;
            } else if (QFileInfo::exists(name) || QFileInfo(name).isSymLink()) {
                continue;
            } else {
                return tr(kCannotWrite).arg(quoted(found.path), made.errorString());
            }
        }
        if (scratch.isEmpty() ||
            (found.kind == Found::Ours && made.write(found.bytes) != found.bytes.size())) {
            const QString cause = made.errorString();
            made.remove();
            return tr(kCannotWrite).arg(quoted(found.path), cause);
        }
    }
    {
        QSettings settings(scratch, QSettings::IniFormat);
        for (const auto& [key, value] : values) {
            settings.setValue(path(section, key), value);
        }
        settings.sync();
        if (settings.status() != QSettings::NoError) {
            QFile::remove(scratch);
            return tr(kCannotWrite).arg(quoted(found.path), denied());
        }
    }
    // QSettings keeps what it read of a file and reads it anew only when its size or time of
    // change differs: a store replaced by one of the same size within the same tick of the file
    // system's clock would still read as the old one. The new file is dated after the old then.
    const QFileInfo written(scratch);
    if (found.kind == Found::Ours && written.size() == target.size() &&
        written.lastModified() <= target.lastModified()) {
        QFile dated(scratch);
        if (dated.open(QIODevice::ReadWrite)) {
            dated.setFileTime(target.lastModified().addMSecs(1), QFileDevice::FileModificationTime);
        }
    }
#ifdef Q_OS_WIN
    const std::wstring from = QDir::toNativeSeparators(scratch).toStdWString();
    const std::wstring to = QDir::toNativeSeparators(found.path).toStdWString();
    const QFileInfo now(found.path);
    if (found.kind == Found::Ours && !now.isWritable()) {
        QFile::remove(scratch);
        return tr(kCannotWrite).arg(quoted(found.path), denied());
    }
    const bool same = found.kind == Found::Ours ? now.isFile() && !now.isSymLink()
                                                : !now.exists() && !now.isSymLink();
    if (!same) {
        QFile::remove(scratch);
        return tr(kChanged).arg(quoted(found.path));
    }
    if (!MoveFileExW(from.c_str(), to.c_str(),
                     found.kind == Found::Ours ? MOVEFILE_REPLACE_EXISTING : 0)) {
        const DWORD error = GetLastError();
        QFile::remove(scratch);
        return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS
                   ? tr(kChanged).arg(quoted(found.path))
                   : tr(kCannotWrite).arg(quoted(found.path), qt_error_string(int(error)));
    }
#else
    const std::string from = QFile::encodeName(scratch).toStdString();
    const std::string to = QFile::encodeName(found.path).toStdString();
    // A store the user may not write (read-only) is not replaced, though its folder allows it.
    if (found.kind == Found::Ours && ::access(to.c_str(), W_OK) != 0) {
        const int cause = errno;
        QFile::remove(scratch);
        return tr(kCannotWrite).arg(quoted(found.path), system_cause(cause));
    }
    if (found.kind == Found::Ours) {
        // Root gives the file back to its owner; permissions go after, as a change of owner
        // clears the set-user and set-group bits.
        [[maybe_unused]] const int owned =
            ::chown(from.c_str(), found.status.st_uid, found.status.st_gid);
        ::chmod(from.c_str(), found.status.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(from.c_str(), 0666 & ~mask);
    }
    const int cause =
        files::replace_checked(from, to, found.kind == Found::Ours ? &found.identity : nullptr);
    if (cause == files::kChangedMeanwhile) {
        return tr(kChanged).arg(quoted(found.path));
    }
    if (cause != 0) {
        return tr(kCannotWrite).arg(quoted(found.path), system_cause(cause));
    }
#endif
    return {};
}

} // namespace

void set_root(const QString& chosen) { root() = chosen; }

QString read(const Layout& store, const QString& section, const QString& key,
             const QString& fallback) {
    const std::unique_ptr<QSettings> settings = open_for_reading(store.application);
    if (!settings) {
        return fallback;
    }
    const QVariant value = settings->value(path(section, key));
    if (!value.isValid()) {
        return fallback;
    }
    return value.toString();
}

bool write(const Layout& store, const QString& section, const QString& key, const QString& value,
           QString* message) {
    return write(store, section, {{key, value}}, message);
}

bool write(const Layout& store, const QString& section,
           const std::vector<std::pair<QString, QString>>& values, QString* message) {
    QString told;
    const auto fail = [&](const QString& why) {
        if (message != nullptr) {
            *message =
                (told.isEmpty() ? QString() : told + QLatin1String("; ")) + tr(kNotKept).arg(why);
        }
        return false;
    };
    if (!in_layout(store, section, values)) {
        // A caller's mistake, not the user's: the store would not be read as ours again.
        return fail(QStringLiteral("[%1] has no such key in the store's layout").arg(section));
    }
#ifdef Q_OS_WIN
    if (root().isEmpty() || root().startsWith(QLatin1String("HKEY_CURRENT_USER\\"))) {
        std::unique_ptr<QSettings> settings = open_for_reading(store.application);
        for (const auto& [key, value] : values) {
            settings->setValue(path(section, key), value);
        }
        settings->sync();
        return settings->status() == QSettings::NoError ||
               fail(tr(kCannotWrite).arg(quoted(settings->fileName()), denied()));
    }
#endif
    const QString file = store_file(store.application);
    if (!QDir().mkpath(QFileInfo(file).path())) {
        return fail(tr(kCannotWrite).arg(quoted(file), denied()));
    }
    const QString lock_path = lock_file(file);
    if (const QString kind = unusable_lock(lock_path); !kind.isEmpty()) {
        return fail(tr(kNotALock).arg(quoted(lock_path), kind));
    }
    // The lock QSettings takes while it writes the file: instances of every version write one at
    // a time.
    QLockFile lock(lock_path);
    if (!lock.tryLock(kLockWait)) {
        if (lock.error() == QLockFile::LockFailedError) {
            return fail(tr(kLockHeld).arg(quoted(lock_path)));
        }
#ifdef Q_OS_WIN
        return fail(tr(kCannotWrite).arg(quoted(lock_path), denied()));
#else
        const int cause = ::access(QFile::encodeName(QFileInfo(file).path()).constData(), W_OK) != 0
                              ? errno
                              : EACCES;
        return fail(tr(kCannotWrite).arg(quoted(lock_path), system_cause(cause)));
#endif
    }

    Found found = look_at(file, store);
    switch (found.kind) {
    case Found::Absent:
    case Found::Ours:
        break;
    case Found::Failed:
        return fail(tr(kCannotWrite).arg(quoted(file), found.cause));
    case Found::NotAFile:
        return fail(found.linked ? tr(kLinkToNotAFile).arg(quoted(file), quoted(found.path))
                                 : tr(kNotAFile).arg(quoted(file)));
    case Found::Foreign:
        if (found.linked) {
            return fail(found.too_large ? tr(kLinkToLarge).arg(quoted(file), quoted(found.path))
                                        : tr(kLinkToForeign).arg(quoted(file), quoted(found.path)));
        }
        QString cause;
        const std::optional<QString> kept = keep_aside(file, cause);
        if (!kept) {
            return fail(tr(kCannotKeepAside).arg(quoted(file), cause));
        }
        told = tr(kKeptAside).arg(quoted(file), quoted(*kept));
        found.kind = Found::Absent;
        break;
    }
    const QString failed = write_beside(found, section, values);
    if (!failed.isEmpty()) {
        return fail(failed);
    }
    if (message != nullptr) {
        *message = told;
    }
    return true;
}

} // namespace telvana::settings_store
