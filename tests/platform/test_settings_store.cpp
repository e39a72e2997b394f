#include "platform/settings_store.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <memory>

namespace store = telvana::settings_store;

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

    // A store file of that size: a value, then a comment that fills it (sparse when large).
    static QByteArray make_store_file(const QString& path, qint64 size) {
        const QByteArray head = "[Settings]\nMainLeft=1590\n;";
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
        QCOMPARE(store::read(QStringLiteral("app"), QStringLiteral("Settings"),
                             QStringLiteral("MainLeft"), QStringLiteral("1000")),
                 QStringLiteral("1000"));
    }

    void written_text_reads_back_per_application_and_section() {
        QVERIFY(store::write(QStringLiteral("app"), QStringLiteral("Settings"),
                             QStringLiteral("MainLeft"), QStringLiteral("1590,5")));
        QCOMPARE(store::read(QStringLiteral("app"), QStringLiteral("Settings"),
                             QStringLiteral("MainLeft"), QString()),
                 QStringLiteral("1590,5"));
        QCOMPARE(store::read(QStringLiteral("app"), QStringLiteral("Other"),
                             QStringLiteral("MainLeft"), QStringLiteral("none")),
                 QStringLiteral("none"));
        QCOMPARE(store::read(QStringLiteral("other app"), QStringLiteral("Settings"),
                             QStringLiteral("MainLeft"), QStringLiteral("none")),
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
        QVERIFY(!store::write(QStringLiteral("app"), QStringLiteral("Settings"),
                              QStringLiteral("MainLeft"), QStringLiteral("1")));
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

        QCOMPARE(store::read(QStringLiteral("app"), QStringLiteral("Settings"),
                             QStringLiteral("MainLeft"), QStringLiteral("1000")),
                 used ? QStringLiteral("1590") : QStringLiteral("1000"));
        QVERIFY(store::write(QStringLiteral("app"), QStringLiteral("Settings"),
                             QStringLiteral("MainTop"), QStringLiteral("600")));
        QCOMPARE(store::read(QStringLiteral("app"), QStringLiteral("Settings"),
                             QStringLiteral("MainLeft"), QStringLiteral("1000")),
                 used ? QStringLiteral("1590") : QStringLiteral("1000"));
        QCOMPARE(store::read(QStringLiteral("app"), QStringLiteral("Settings"),
                             QStringLiteral("MainTop"), QString()),
                 QStringLiteral("600"));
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
            QCOMPARE(store::read(QStringLiteral("app"), QStringLiteral("Settings"),
                                 QStringLiteral("MainLeft"), QStringLiteral("1000")),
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

        QCOMPARE(store::read(QStringLiteral("app"), QStringLiteral("Settings"),
                             QStringLiteral("MainLeft"), QStringLiteral("1000")),
                 QStringLiteral("1000"));
        QVERIFY(!store::write(QStringLiteral("app"), QStringLiteral("Settings"),
                              QStringLiteral("MainLeft"), QStringLiteral("1")));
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

        QCOMPARE(store::read(QStringLiteral("app"), QStringLiteral("Settings"),
                             QStringLiteral("MainLeft"), QStringLiteral("1000")),
                 QStringLiteral("1000"));
        QVERIFY(!store::write(QStringLiteral("app"), QStringLiteral("Settings"),
                              QStringLiteral("MainLeft"), QStringLiteral("1")));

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
