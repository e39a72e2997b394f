#include "platform/settings_store.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <memory>

namespace store = telvana::settings_store;

namespace {

// The layout of the stores the tests write: two sections, each with the keys the tests use.
const store::Layout& app() {
    static const store::Layout layout{
        QStringLiteral("app"),
        {{QStringLiteral("Settings"), {QStringLiteral("MainLeft"), QStringLiteral("MainTop")}},
         {QStringLiteral("Other"), {QStringLiteral("MainLeft")}}}};
    return layout;
}

const store::Layout& other_app() {
    static const store::Layout layout{QStringLiteral("other app"), app().sections};
    return layout;
}

} // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString registry_root_; // empty: the store is an INI file in dir_

    // A registry key of this run's own, never the user's HKEY_CURRENT_USER\Software\Telvana.
    static QString registry_parent() {
        return QStringLiteral("HKEY_CURRENT_USER\\Software\\Telvana Tests");
    }

    // The run's key, and the parent too once no other run has a key under it.
    void remove_registry_root() {
        if (registry_root_.isEmpty()) {
            return;
        }
        QSettings parent(registry_parent(), QSettings::NativeFormat);
        parent.remove(registry_root_.section(QLatin1Char('\\'), -1));
        if (parent.childGroups().isEmpty()) {
            QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software"), QSettings::NativeFormat)
                .remove(registry_parent().section(QLatin1Char('\\'), -1));
        }
    }

    QString store_folder() const {
        return dir_->path() + QLatin1Char('/') + QString::fromLatin1(store::kOrganization);
    }

    // Every entry of the store's folder by name, hidden ones too (a lock file left behind).
    QStringList entries() const {
        return QDir(store_folder())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                       QDir::Name);
    }

    // A store file of that size: a value, then another section's value that fills it (sparse
    // when large).
    static QByteArray make_store_file(const QString& path, qint64 size) {
        const QByteArray head = "[Settings]\nMainLeft=1590\n\n[Other]\nMainLeft=";
        QFile file(path);
        if (!QDir().mkpath(QFileInfo(path).path()) ||
            !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(head) != head.size()) {
            return {};
        }
        if (size <= store::kFileSizeMax + 1) {
            if (file.write(QByteArray(size - head.size() - 1, 'x') + '\n') <= 0) {
                return {};
            }
        } else if (!file.resize(size)) {
            return {};
        }
        return head;
    }

    static QByteArray file_bytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static bool write_bytes(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(bytes) == bytes.size();
    }

    // 28 lines as /etc/passwd has them.
    static QByteArray passwd_lines() {
        QByteArray lines = "root:x:0:0:root:/root:/bin/bash\n";
        for (int n = 1; n < 28; ++n) {
            lines += "user" + QByteArray::number(n) + ":x:" + QByteArray::number(1000 + n) + ":" +
                     QByteArray::number(1000 + n) + "::/home/user" + QByteArray::number(n) +
                     ":/bin/sh\n";
        }
        return lines;
    }

    static bool starts_with(const QString& path, const QByteArray& head) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.read(head.size()) == head;
    }

private slots:
    // Every test with the store in a folder, and on Windows in the registry too.
    void initTestCase_data() {
        QTest::addColumn<bool>("registry");
        QTest::newRow("INI file") << false;
#ifdef Q_OS_WIN
        QTest::newRow("registry") << true;
#endif
    }

    void init() {
        QFETCH_GLOBAL(bool, registry);
        dir_ = std::make_unique<QTemporaryDir>();
        registry_root_.clear();
        if (registry) {
            static int serial = 0;
            registry_root_ = registry_parent() + QLatin1Char('\\') +
                             QString::number(QCoreApplication::applicationPid()) +
                             QLatin1Char('-') + QString::number(++serial);
            remove_registry_root();
        }
        store::set_root(registry ? registry_root_ : dir_->path());
    }

    void cleanup() {
        remove_registry_root();
        store::set_root(QString());
    }

    void missing_key_gives_the_fallback() {
        QCOMPARE(store::read(app(), QStringLiteral("Settings"), QStringLiteral("MainLeft"),
                             QStringLiteral("1000")),
                 QStringLiteral("1000"));
    }

    void written_text_reads_back_per_application_and_section() {
        QVERIFY(store::write(app(), QStringLiteral("Settings"), QStringLiteral("MainLeft"),
                             QStringLiteral("1590,5")));
        QCOMPARE(
            store::read(app(), QStringLiteral("Settings"), QStringLiteral("MainLeft"), QString()),
            QStringLiteral("1590,5"));
        QCOMPARE(store::read(app(), QStringLiteral("Other"), QStringLiteral("MainLeft"),
                             QStringLiteral("none")),
                 QStringLiteral("none"));
        QCOMPARE(store::read(other_app(), QStringLiteral("Settings"), QStringLiteral("MainLeft"),
                             QStringLiteral("none")),
                 QStringLiteral("none"));
    }

    void unwritable_store_reports_failure() {
        if (!registry_root_.isEmpty()) {
            QSKIP("a user can write every key of HKEY_CURRENT_USER that a test can make");
        }
        // Nothing can be created below a regular file, not even by root.
        const QString plain = dir_->path() + QStringLiteral("/plain");
        QFile file(plain);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        store::set_root(plain + QStringLiteral("/below"));
        QVERIFY(!store::write(app(), QStringLiteral("Settings"), QStringLiteral("MainLeft"),
                              QStringLiteral("1")));
    }

    // A store file larger than the program writes is not read (QSettings would read it whole):
    // it is kept aside beside the store, as it was, under a name that says what it is, and the
    // store starts afresh. Up to the bound it is a store like any other.
    void file_size_bound_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("used");
        QTest::newRow("at the bound") << store::kFileSizeMax << true;
        QTest::newRow("one byte over the bound") << store::kFileSizeMax + 1 << false;
#ifndef Q_OS_WIN
        QTest::newRow("a gigabyte") << (qint64(1) << 30) << false;
#endif
    }

    void file_size_bound() {
        if (!registry_root_.isEmpty()) {
            QSKIP("the registry holds no file");
        }
        QFETCH(qint64, size);
        QFETCH(bool, used);
        const QString path = store_folder() + QStringLiteral("/app.conf");
        const QByteArray head = make_store_file(path, size);
        QVERIFY(!head.isEmpty());
        QCOMPARE(QFileInfo(path).size(), size);

        QCOMPARE(store::read(app(), QStringLiteral("Settings"), QStringLiteral("MainLeft"),
                             QStringLiteral("1000")),
                 used ? QStringLiteral("1590") : QStringLiteral("1000"));
        // The long value replaced by a short one, which keeps a file at the bound within it
        // (on Windows, too, where QSettings ends its lines with CRLF).
        QVERIFY(store::write(app(), QStringLiteral("Other"), QStringLiteral("MainLeft"),
                             QStringLiteral("short")));
        QCOMPARE(store::read(app(), QStringLiteral("Settings"), QStringLiteral("MainLeft"),
                             QStringLiteral("1000")),
                 used ? QStringLiteral("1590") : QStringLiteral("1000"));
        QCOMPARE(store::read(app(), QStringLiteral("Other"), QStringLiteral("MainLeft"), QString()),
                 QStringLiteral("short"));
        const QStringList names = entries();
        if (used) {
            QCOMPARE(names, QStringList{QStringLiteral("app.conf")});
            return;
        }
        QVERIFY(QFileInfo(path).size() < 100);
        QCOMPARE(names.size(), 2);
        QCOMPARE(names.first(), QStringLiteral("app.conf"));
        const QString kept = names.last();
        QVERIFY2(QRegularExpression(QStringLiteral("^app\\.conf\\.damaged-\\d{8}-\\d{6}$"))
                     .match(kept)
                     .hasMatch(),
                 qPrintable(kept));
        QCOMPARE(QFileInfo(store_folder() + QLatin1Char('/') + kept).size(), size);
        QVERIFY(starts_with(store_folder() + QLatin1Char('/') + kept, head));
    }

    // Files kept aside before are never replaced: a name that is taken, by an earlier file in
    // the same second or by anything else, gets -2, -3 and so on.
    void earlier_kept_files_stay() {
        if (!registry_root_.isEmpty()) {
            QSKIP("the registry holds no file");
        }
        const QString path = store_folder() + QStringLiteral("/app.conf");
        QVERIFY(QDir().mkpath(store_folder()));
        // What stands at every name of the coming seconds.
        const QDateTime now = QDateTime::currentDateTime();
        QStringList earlier;
        for (int second = -1; second <= 30; ++second) {
            const QString name =
                path + QLatin1String(store::kDamagedSuffix) +
                QLocale::c().toString(now.addSecs(second), QStringLiteral("yyyyMMdd-HHmmss"));
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write(QFile::encodeName(name)) > 0);
            earlier << name;
        }
        for (int round = 1; round <= 2; ++round) {
            const QByteArray head = make_store_file(path, store::kFileSizeMax + round);
            QVERIFY(!head.isEmpty());
            QCOMPARE(store::read(app(), QStringLiteral("Settings"), QStringLiteral("MainLeft"),
                                 QStringLiteral("1000")),
                     QStringLiteral("1000"));
        }
        QVERIFY(!QFileInfo::exists(path));
        for (const QString& name : std::as_const(earlier)) {
            QFile file(name);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QFile::encodeName(name));
        }
        // The two large files under the names of their second with -2 and -3.
        QStringList kept;
        for (const QString& name : entries()) {
            if (!earlier.contains(store_folder() + QLatin1Char('/') + name)) {
                kept << name;
            }
        }
        QCOMPARE(kept.size(), 2);
        QVector<qint64> sizes;
        for (const QString& name : std::as_const(kept)) {
            QVERIFY2(QRegularExpression(QStringLiteral("^app\\.conf\\.damaged-\\d{8}-\\d{6}-[23]$"))
                         .match(name)
                         .hasMatch(),
                     qPrintable(name));
            sizes << QFileInfo(store_folder() + QLatin1Char('/') + name).size();
        }
        std::sort(sizes.begin(), sizes.end());
        QCOMPARE(sizes, (QVector<qint64>{store::kFileSizeMax + 1, store::kFileSizeMax + 2}));
    }
    // A file at the store's own path that the store would not have written is another's, or
    // damaged: it is kept aside as it was, under a name that says so, and a fresh store holds
    // the new values alone. What it held is still read before. A store of ours is kept and
    // written, its other values with it.
    void file_that_is_no_store_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("read"); // MainLeft before the write
        QTest::addColumn<bool>("ours");

        QTest::newRow("a copy of /etc/passwd") << passwd_lines() << "1000" << false;
        QTest::newRow("another program's settings")
            << QByteArray("[General]\ngeometry=@ByteArray(abc)\n") << "1000" << false;
        QTest::newRow("a key outside the layout")
            << QByteArray("[Settings]\nMainLeft=1590\nColour=red\n") << "1590" << false;
        QTest::newRow("a section outside the layout")
            << QByteArray("[Settings]\nMainLeft=1590\n\n[Window]\nMainLeft=1\n") << "1590" << false;
        QTest::newRow("a comment")
            << QByteArray("; mine\n[Settings]\nMainLeft=1590\n") << "1590" << false;
        QTest::newRow("a key before any section")
            << QByteArray("MainLeft=1590\n") << "1000" << false;
        QTest::newRow("NUL bytes") << QByteArray(64, '\0') << "1000" << false;
        QTest::newRow("not UTF-8")
            << QByteArray("[Settings]\nMainLeft=15\xff\n") << "15\xef\xbf\xbd" << false;
        QTest::newRow("empty") << QByteArray() << "1000" << true;
        QTest::newRow("a store of ours")
            << QByteArray("[Settings]\nMainLeft=1590\nMainTop=600\n\n[Other]\nMainLeft=7\n")
            << "1590" << true;
        QTest::newRow("a store of ours written on Windows")
            << QByteArray("[Settings]\r\nMainLeft=1590\r\nMainTop=\"1,5\"\r\n") << "1590" << true;
    }

    void file_that_is_no_store() {
        if (!registry_root_.isEmpty()) {
            QSKIP("the registry holds no file");
        }
        QFETCH(QByteArray, bytes);
        QFETCH(QString, read);
        QFETCH(bool, ours);
        const QString path = store_folder() + QStringLiteral("/app.conf");
        QVERIFY(QDir().mkpath(store_folder()));
        QVERIFY(write_bytes(path, bytes));

        QCOMPARE(store::read(app(), QStringLiteral("Settings"), QStringLiteral("MainLeft"),
                             QStringLiteral("1000")),
                 read);
        QString message;
        QVERIFY(store::write(app(), QStringLiteral("Settings"), QStringLiteral("MainTop"),
                             QStringLiteral("601"), &message));
        QCOMPARE(
            store::read(app(), QStringLiteral("Settings"), QStringLiteral("MainTop"), QString()),
            QStringLiteral("601"));
        const QStringList names = entries();
        if (ours) {
            QCOMPARE(message, QString());
            QCOMPARE(names, QStringList{QStringLiteral("app.conf")});
            QCOMPARE(store::read(app(), QStringLiteral("Settings"), QStringLiteral("MainLeft"),
                                 QStringLiteral("1000")),
                     read);
            return;
        }
        QCOMPARE(names.size(), 2);
        QCOMPARE(names.first(), QStringLiteral("app.conf"));
        const QString kept = store_folder() + QLatin1Char('/') + names.last();
        QVERIFY2(QRegularExpression(QStringLiteral("^app\\.conf\\.damaged-\\d{8}-\\d{6}$"))
                     .match(names.last())
                     .hasMatch(),
                 qPrintable(names.last()));
        QCOMPARE(file_bytes(kept), bytes);
        // Names longer than a message quotes whole are cut (a Windows temporary folder).
        const QString told =
            QStringLiteral("\"%1\" was not a settings file of Telvana! and is kept as \"%2\"")
                .arg(path, kept);
        if (kept.size() <= 80) {
            QCOMPARE(message, told);
        } else {
            QVERIFY2(message.contains(QLatin1String(" was not a settings file of Telvana! and is "
                                                    "kept as \"")),
                     qPrintable(message));
        }
        // The fresh store holds the new value alone.
        QCOMPARE(store::read(app(), QStringLiteral("Settings"), QStringLiteral("MainLeft"),
                             QStringLiteral("1000")),
                 QStringLiteral("1000"));
    }

#ifdef Q_OS_UNIX
    // A symbolic link at the store's path is followed only to a store: a file the store would
    // not have written is another's (a copy of /etc/passwd was left as five lines of
    // [Settings]), so the write fails and says why, and link and target stay as they were. What
    // the target holds is still read. An empty or missing target is a store to be.
    void link_at_the_store_path_data() {
        QTest::addColumn<QByteArray>("target"); // "-": none, a dangling link
        QTest::addColumn<bool>("written");

        QTest::newRow("to a copy of /etc/passwd") << passwd_lines() << false;
        QTest::newRow("to another program's settings")
            << QByteArray("[General]\nMainLeft=5\n") << false;
        QTest::newRow("to a store with a comment")
            << QByteArray("[Settings]\nMainLeft=1590\n;x\n") << false;
        QTest::newRow("to a store of ours") << QByteArray("[Settings]\nMainLeft=1590\n") << true;
        QTest::newRow("to an empty file") << QByteArray() << true;
        QTest::newRow("to no file yet") << QByteArray("-") << true;
    }

    void link_at_the_store_path() {
        QFETCH(QByteArray, target);
        QFETCH(bool, written);
        const QString path = store_folder() + QStringLiteral("/app.conf");
        const QString elsewhere = dir_->path() + QStringLiteral("/dotfiles/telvana.conf");
        QVERIFY(QDir().mkpath(store_folder()));
        QVERIFY(QDir().mkpath(QFileInfo(elsewhere).path()));
        const bool dangling = target == "-";
        if (!dangling) {
            QVERIFY(write_bytes(elsewhere, target));
        }
        QVERIFY(QFile::link(elsewhere, path));

        QCOMPARE(store::read(app(), QStringLiteral("Settings"), QStringLiteral("MainLeft"),
                             QStringLiteral("1000")),
                 target.contains("MainLeft=1590") ? QStringLiteral("1590")
                                                  : QStringLiteral("1000"));
        QString message;
        QCOMPARE(store::write(app(), QStringLiteral("Settings"), QStringLiteral("MainTop"),
                              QStringLiteral("601"), &message),
                 written);
        QCOMPARE(QFileInfo(path).symLinkTarget(), elsewhere);
        QCOMPARE(entries(), QStringList{QStringLiteral("app.conf")});
        QCOMPARE(QDir(QFileInfo(elsewhere).path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("telvana.conf")});
        if (!written) {
            QCOMPARE(file_bytes(elsewhere), target);
            QCOMPARE(message, QStringLiteral("the window's place is not kept: \"%1\" is a link to "
                                             "\"%2\", which is not a settings file of Telvana!; "
                                             "both are left as they are (point the link at an "
                                             "empty file, or remove it)")
                                  .arg(path, elsewhere));
            return;
        }
        QCOMPARE(message, QString());
        QCOMPARE(
            store::read(app(), QStringLiteral("Settings"), QStringLiteral("MainTop"), QString()),
            QStringLiteral("601"));
        QVERIFY(file_bytes(elsewhere).contains("MainTop=601"));
        QCOMPARE(file_bytes(elsewhere).contains("MainLeft=1590"), target.contains("MainLeft=1590"));
    }

    // Whatever stands at the path of the store's lock file that is not a lock file is left as
    // it is, and the write fails at once: a folder or a FIFO there kept the writer waiting for
    // ever (a FIFO blocked it in open()). A lock file of a process that has ended is taken over.
    void lock_path_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("told"); // empty: written
        QTest::newRow("folder") << "folder"
                                << "a folder";
        QTest::newRow("FIFO") << "fifo"
                              << "a named pipe";
        QTest::newRow("link to a lock file") << "link"
                                             << "a symbolic link";
        QTest::newRow("dangling link") << "dangling"
                                       << "a symbolic link";
        QTest::newRow("file that holds no lock") << "foreign"
                                                 << "a file that holds no lock";
        QTest::newRow("empty file") << "empty"
                                    << "a file that holds no lock";
        QTest::newRow("lock of an ended process") << "stale"
                                                  << "";
    }

    void lock_path() {
        QFETCH(QString, kind);
        QFETCH(QString, told);
        const QString path = store_folder() + QStringLiteral("/app.conf");
        const QString lock = path + QStringLiteral(".lock");
        QVERIFY(QDir().mkpath(store_folder()));
        const QByteArray before = "[Settings]\nMainLeft=1590\n";
        QVERIFY(write_bytes(path, before));
        const QByteArray name = QFile::encodeName(lock);
        // A process number no process has: beyond the system's largest.
        const QByteArray stale = "4194305\ntelvana\n" + QSysInfo::machineHostName().toUtf8() + "\n";
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(lock));
        } else if (kind == QLatin1String("fifo")) {
            QVERIFY(mkfifo(name.constData(), 0600) == 0);
        } else if (kind == QLatin1String("link")) {
            QVERIFY(write_bytes(dir_->path() + QStringLiteral("/other.lock"), stale));
            QVERIFY(QFile::link(dir_->path() + QStringLiteral("/other.lock"), lock));
        } else if (kind == QLatin1String("dangling")) {
            QVERIFY(QFile::link(dir_->path() + QStringLiteral("/none.lock"), lock));
        } else {
            QVERIFY(write_bytes(lock, kind == QLatin1String("foreign") ? QByteArray("root:x:0:0\n")
                                      : kind == QLatin1String("empty") ? QByteArray()
                                                                       : stale));
        }
        const QFileInfo lock_before(lock);
        QString message;
        const bool written =
            store::write(app(), QStringLiteral("Settings"), QStringLiteral("MainLeft"),
                         QStringLiteral("1"), &message);
        if (told.isEmpty()) {
            QVERIFY2(written, qPrintable(message));
            QVERIFY(!QFileInfo(lock).exists());
            return;
        }
        QVERIFY(!written);
        QCOMPARE(message, QStringLiteral("the window's place is not kept: \"%1\" stands where the "
                                         "lock file of the settings goes and is not one (%2); it "
                                         "is left as it is (remove it)")
                              .arg(lock, told));
        QCOMPARE(file_bytes(path), before);
        const QFileInfo lock_after(lock);
        QCOMPARE(lock_after.isSymLink(), lock_before.isSymLink());
        QCOMPARE(lock_after.isDir(), lock_before.isDir());
        QCOMPARE(lock_after.size(), lock_before.size());
        if (kind == QLatin1String("link")) {
            QCOMPARE(file_bytes(lock), stale);
        }
    }
#endif

#ifdef Q_OS_UNIX
    // A symbolic link at the store's path is the user's, not ours to move, and its target may
    // lie anywhere: when the target is too large, both stay as they are and the store can be
    // neither read nor written.
    void too_large_file_behind_a_link_stays() {
        const QString path = store_folder() + QStringLiteral("/app.conf");
        const QString target = dir_->path() + QStringLiteral("/elsewhere.conf");
        const QByteArray head = make_store_file(target, store::kFileSizeMax + 1);
        QVERIFY(!head.isEmpty());
        QVERIFY(QDir().mkpath(store_folder()));
        QVERIFY(QFile::link(target, path));

        QCOMPARE(store::read(app(), QStringLiteral("Settings"), QStringLiteral("MainLeft"),
                             QStringLiteral("1000")),
                 QStringLiteral("1000"));
        QVERIFY(!store::write(app(), QStringLiteral("Settings"), QStringLiteral("MainLeft"),
                              QStringLiteral("1")));
        QCOMPARE(QFileInfo(path).symLinkTarget(), target);
        QCOMPARE(QFileInfo(target).size(), store::kFileSizeMax + 1);
        QVERIFY(starts_with(target, head));
        QCOMPARE(entries(), QStringList{QStringLiteral("app.conf")});
    }
#endif

#ifdef Q_OS_UNIX
    // What stands at the store's path is no regular file: reading it would block (a FIFO) or
    // never end (a device), and a folder cannot be replaced. The store reads the fallback at
    // once, reports the write as failed and leaves what stands there as it was.
    void path_that_is_no_regular_file_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("folder") << "folder";
        QTest::newRow("symbolic link to a FIFO") << "link to fifo";
        QTest::newRow("symbolic link to a device") << "link to device";
    }

    void path_that_is_no_regular_file() {
        QFETCH(QString, kind);
        const QString folder =
            dir_->path() + QLatin1Char('/') + QString::fromLatin1(store::kOrganization);
        const QString file = folder + QStringLiteral("/app.conf");
        QVERIFY(QDir().mkpath(folder));
        QFile::remove(file);
        const QByteArray name = QFile::encodeName(file);
        if (kind == QLatin1String("fifo")) {
            QVERIFY(mkfifo(name.constData(), 0600) == 0);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(file));
        } else if (kind == QLatin1String("link to fifo")) {
            const QByteArray fifo = QFile::encodeName(dir_->path() + QStringLiteral("/fifo"));
            ::unlink(fifo.constData());
            QVERIFY(mkfifo(fifo.constData(), 0600) == 0);
            QVERIFY(symlink(fifo.constData(), name.constData()) == 0);
        } else {
            QVERIFY(symlink("/dev/zero", name.constData()) == 0);
        }
        const QFileInfo before(file);

        QCOMPARE(store::read(app(), QStringLiteral("Settings"), QStringLiteral("MainLeft"),
                             QStringLiteral("1000")),
                 QStringLiteral("1000"));
        QVERIFY(!store::write(app(), QStringLiteral("Settings"), QStringLiteral("MainLeft"),
                              QStringLiteral("1")));

        const QFileInfo after(file);
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.isDir(), before.isDir());
        QCOMPARE(after.isFile(), false);
        if (after.isDir()) {
            QVERIFY(QDir(file).isEmpty());
        }
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList{QStringLiteral("app.conf")});
        // Cleared for the next row: QTemporaryDir's removal would not follow the links anyway.
        if (after.isDir()) {
            QDir(file).removeRecursively();
        } else {
            QFile::remove(file);
        }
    }
#endif
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "test_settings_store.moc"
