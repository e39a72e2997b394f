#include "platform/settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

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

#ifndef Q_OS_WIN
    // A store file far larger than the program writes is read by no one and rewritten by no
    // one: QSettings would read it whole. Up to the bound it is a store like any other.
    void file_size_bound_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("used");
        QTest::newRow("at the bound") << store::kFileSizeMax << true;
        QTest::newRow("one byte over the bound") << store::kFileSizeMax + 1 << false;
        QTest::newRow("a gigabyte") << (qint64(1) << 30) << false;
    }

    void file_size_bound() {
        QFETCH(qint64, size);
        QFETCH(bool, used);
        const QString folder =
            dir_->path() + QLatin1Char('/') + QString::fromLatin1(store::kOrganization);
        const QString path = folder + QStringLiteral("/app.conf");
        QVERIFY(QDir().mkpath(folder));
        // A value, then a comment that fills the file to its size (sparse for the largest).
        const QByteArray head = "[Settings]\nMainLeft=1590\n;";
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(head), head.size());
            if (size <= store::kFileSizeMax + 1) {
                QVERIFY(file.write(QByteArray(size - head.size() - 1, 'x') + '\n') > 0);
            } else {
                QVERIFY(file.resize(size));
            }
        }
        QCOMPARE(QFileInfo(path).size(), size);

        QCOMPARE(store::read(QStringLiteral("app"), QStringLiteral("Settings"),
                             QStringLiteral("MainLeft"), QStringLiteral("1000")),
                 used ? QStringLiteral("1590") : QStringLiteral("1000"));
        QCOMPARE(store::write(QStringLiteral("app"), QStringLiteral("Settings"),
                              QStringLiteral("MainTop"), QStringLiteral("600")),
                 used);
        if (!used) {
            QCOMPARE(QFileInfo(path).size(), size);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.read(head.size()), head);
            QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                     QStringList{QStringLiteral("app.conf")});
        }
        QVERIFY(QFile::remove(path));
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
