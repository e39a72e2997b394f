// The main window against a settings store that is damaged, read-only or written by another
// instance at the same moment. Some cases run the program in child processes: this executable
// started again with --child-close or --child-read-only.

#include "window_fixture.h"

#include "platform/numtext.h"
#include "platform/settings_store.h"
#include "settings/placement.h"
#include "ui/frm_main.h"
#include "ui/twips.h"

#include <QApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>
#include <QSettings>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#ifdef Q_OS_UNIX
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using telvana::frmMain;

namespace {

const char* const kKeys[] = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};

int px(double twips) { return qRound(twips / 15); } // the tests run at 96 dpi

// The default place of the window, in pixels.
const QRect kDefault(px(1000), px(1000), px(4305), px(4905));

QString settings_file_in(const QString& folder) {
    return folder + QStringLiteral("/Telvana/Telvana!.conf");
}

void use_settings_folder(const QString& folder) { telvana::settings_store::set_root(folder); }

QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write_bytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// The keys of the file's [Settings] section as its bytes stand, read without QSettings and its
// cache; an empty map when there is no such section.
QMap<QString, QString> settings_section(const QByteArray& bytes) {
    QMap<QString, QString> values;
    bool in_section = false;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            in_section = line == QLatin1String("[Settings]");
        } else if (in_section && line.contains(QLatin1Char('='))) {
            values.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
        }
    }
    return values;
}

// The four values a close stores for the window's outer frame, as text.
QStringList stored_texts(const QRect& outer) {
    const int measures[] = {outer.left(), outer.top(), outer.width(), outer.height()};
    QStringList texts;
    for (const int measure : measures) {
        texts << telvana::placement_text(static_cast<float>(telvana::px_to_twips(measure, 96)));
    }
    return texts;
}

// Whether the file holds the four values of that frame and each reads as a number.
QString check_four_good_values(const QByteArray& bytes, const QRect& outer) {
    const QMap<QString, QString> values = settings_section(bytes);
    const QStringList expected = stored_texts(outer);
    for (int i = 0; i < 4; ++i) {
        const QString value = values.value(QLatin1String(kKeys[i]));
        if (!telvana::read_single(value) || value != expected[i]) {
            return QStringLiteral("%1 is \"%2\", expected \"%3\"")
                .arg(QLatin1String(kKeys[i]), value, expected[i]);
        }
    }
    return {};
}

// The outer frame the platform gives a window that places itself as the main window does: its
// frame before it is shown, then its client size once the frame is known. The offscreen
// platform, for one, keeps a client area that would begin left of or above the screen within
// the frame's margin of it.
QRect placed(const QRect& outer) {
    QWidget reference;
    reference.move(outer.topLeft());
    reference.resize(outer.size());
    reference.show();
    if (!QTest::qWaitForWindowExposed(&reference)) {
        qFatal("window not exposed");
    }
    const QSize frame = reference.frameGeometry().size() - reference.size();
    reference.move(outer.topLeft());
    reference.resize(outer.size() - frame);
    QCoreApplication::processEvents();
    return reference.frameGeometry();
}

// The bytes of a literal, NULs included, without the final one.
template <std::size_t N> QByteArray bytes_of(const char (&text)[N]) {
    return QByteArray(text, N - 1);
}

QByteArray random_bytes(int count) {
    QRandomGenerator generator(20000411);
    QByteArray bytes(count, Qt::Uninitialized);
    for (char& byte : bytes) {
        byte = static_cast<char>(generator.bounded(256));
    }
    return bytes;
}

// ----- the child processes --------------------------------------------------------------------

// The program in a child: offscreen at 96 dpi, with its settings in folder.
std::unique_ptr<QApplication> child_application(int& argc, char** argv, const char* folder) {
    telvana_test::force_offscreen();
    auto app = std::make_unique<QApplication>(argc, argv);
    app->setAttribute(Qt::AA_Use96Dpi, true);
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    use_settings_folder(QFile::decodeName(folder));
    return app;
}

// --child-close FOLDER INSTANCE: for each line "ROUND TIME" on standard input, opens a main
// window, gives it the frame of this instance in this round, closes it once the clock reaches
// TIME (milliseconds since the epoch), and answers "closed ROUND READY MICROSECONDS VALUES":
// whether it was ready before TIME, when the close began and the four values it stored.
int child_close(int argc, char** argv) {
    if (argc < 4) {
        return 2;
    }
    auto app = child_application(argc, argv, argv[2]);
    const int instance = std::atoi(argv[3]);
    std::string line;
    while (std::getline(std::cin, line)) {
        int round = 0;
        long long time = 0;
        if (std::sscanf(line.c_str(), "%d %lld", &round, &time) != 2) {
            break;
        }
        auto window = telvana::test::open_main_window();
        window->move(10 + 2 * round + instance, 20 + 2 * round + instance);
        window->resize(300 + 2 * (round % 50) + instance, 320 + 2 * (round % 50) + instance);
        QCoreApplication::processEvents();
        const bool ready = QDateTime::currentMSecsSinceEpoch() < time;
        const qint64 wait = time - QDateTime::currentMSecsSinceEpoch();
        if (wait > 2) {
            QThread::msleep(static_cast<unsigned long>(wait - 2));
        }
        while (QDateTime::currentMSecsSinceEpoch() < time) {
        }
        const auto closing = std::chrono::system_clock::now().time_since_epoch();
        window->close();
        std::printf("closed %d %d %lld %s\n", round, ready ? 1 : 0,
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::microseconds>(closing).count()),
                    qPrintable(stored_texts(window->frameGeometry()).join(QLatin1Char(' '))));
        std::fflush(stdout);
    }
    return 0;
}

// Root gives up its rights, to nobody's; an ordinary user stays itself. False when root could
// not give them up.
bool become_ordinary_user() {
#ifdef Q_OS_UNIX
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        return nobody && setgroups(0, nullptr) == 0 && setgid(nobody->pw_gid) == 0 &&
               setuid(nobody->pw_uid) == 0;
    }
#endif
    return true;
}

// --child-read-only FOLDER: runs the program once as a user who cannot write the store (root
// gives up its rights, to nobody's, first), moving the window before it closes. Prints the
// frame it opened with and then "closed". Exit status 77 when the rights cannot be given up.
int child_read_only(int argc, char** argv) {
    if (argc < 3) {
        return 2;
    }
    if (!become_ordinary_user()) {
        return 77;
    }
    auto app = child_application(argc, argv, argv[2]);
    auto window = telvana::test::open_main_window();
    const QRect opened = window->frameGeometry();
    std::printf("opened %d %d %d %d\n", opened.left(), opened.top(), opened.width(),
                opened.height());
    window->move(opened.topLeft() + QPoint(7, 9));
    window->resize(window->size() + QSize(11, 13));
    QCoreApplication::processEvents();
    const bool closed = window->close() && !window->isVisible();
    std::printf("%s\n", closed ? "closed" : "still open");
    return closed ? 0 : 1;
}

// --child-once FOLDER WHO: runs the program once, as root or as the ordinary user nobody (WHO
// "root" or "user"; an ordinary user runs as itself either way). Prints "opened" with the frame
// it opened with, waits for a line on standard input, moves the window, closes it and prints
// "closed". Exit status 77 when the rights cannot be given up.
int child_once(int argc, char** argv) {
    if (argc < 4) {
        return 2;
    }
    if (std::strcmp(argv[3], "user") == 0 && !become_ordinary_user()) {
        return 77;
    }
    auto app = child_application(argc, argv, argv[2]);
    auto window = telvana::test::open_main_window();
    const QRect opened = window->frameGeometry();
    std::printf("opened %d %d %d %d\n", opened.left(), opened.top(), opened.width(),
                opened.height());
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    window->move(opened.topLeft() + QPoint(7, 9));
    QCoreApplication::processEvents();
    const bool closed = window->close() && !window->isVisible();
    std::printf("%s\n", closed ? "closed" : "still open");
    return closed ? 0 : 1;
}

#ifdef Q_OS_UNIX
// The environment of a child that gives up root's rights. A leak sanitizer's suppressions are
// read when the child ends, by then as nobody, so they are copied to where nobody reads them.
QProcessEnvironment environment_for_nobody(const QString& folder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QStringList options = environment.value(QStringLiteral("LSAN_OPTIONS"))
                              .split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (QString& option : options) {
        const QString key = QStringLiteral("suppressions=");
        if (option.startsWith(key)) {
            const QString copy = folder + QStringLiteral("/lsan.supp");
            QFile::copy(option.mid(key.size()), copy);
            option = key + copy;
        }
    }
    if (!options.isEmpty()) {
        environment.insert(QStringLiteral("LSAN_OPTIONS"), options.join(QLatin1Char(':')));
    }
    return environment;
}
#endif

} // namespace

class TestStoreFaults : public QObject {
    Q_OBJECT

    telvana::test::UiFixture fixture_;

    QString child_program() const { return QCoreApplication::applicationFilePath(); }

private slots:
    void init() {
        fixture_.fresh_settings();
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    }

    void cleanup() { fixture_.verify_clean(); }

    // Values the window reads as numbers, beyond what a screen shows; an empty text stands for
    // a key that is not stored.
    void stored_values_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QRect>("opened");

        QTest::newRow("negative position")
            << QStringList{"-1500", "-150", "4500", "5250"} << QRect(-100, -10, 300, 350);
        QTest::newRow("negative zero")
            << QStringList{"-0", "-0", "4500", "5250"} << QRect(0, 0, 300, 350);
        QTest::newRow("full-width digits and grouping")
            << QStringList{"１５００", "1,500", "4500", "5250"} << QRect(100, 100, 300, 350);
        // A place beyond the reach of a widget wraps around no int: it comes back onto the
        // nearest edge of the screen (800 x 800 pixels), on the side of its sign.
        QTest::newRow("beyond the reach of a widget")
            << QStringList{"1e12", "-3.402823E+38", "4500", "5250"} << QRect(500, 0, 300, 350);
        QTest::newRow("unreadable beside readable")
            << QStringList{"\x01\x02", "-150", "4500e", "5250"}
            << QRect(kDefault.left(), -10, kDefault.width(), 350);
    }

    void stored_values() {
        QFETCH(QStringList, stored);
        QFETCH(QRect, opened);
        {
            QSettings settings(fixture_.settings_file(), QSettings::IniFormat);
            for (int i = 0; i < 4; ++i) {
                settings.setValue(QStringLiteral("Settings/") + QLatin1String(kKeys[i]), stored[i]);
            }
        }
        auto window = telvana::test::open_main_window();
        QCOMPARE(window->frameGeometry(), placed(opened));
        const QRect outer = window->frameGeometry();
        QVERIFY(window->close());
        const QString fault = check_four_good_values(file_bytes(fixture_.settings_file()), outer);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // What stands where the settings file should be: the window takes the default of every
    // key it cannot find, keeps those it can, and a close leaves a settings file again. A file
    // that the program would not have written is kept aside first, as it was (kept); a store of
    // the program's cut short is written over.
    void not_a_settings_file_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QRect>("opened");
        QTest::addColumn<bool>("kept");

        QTest::newRow("random bytes") << random_bytes(4096) << kDefault << true;
        QTest::newRow("PNG header")
            << bytes_of("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x20") << kDefault << true;
        QTest::newRow("NUL bytes") << QByteArray(512, '\0') << kDefault << true;
        QTest::newRow("cut inside a section name") << QByteArray("[Sett") << kDefault << true;
        QTest::newRow("cut inside a key")
            << QByteArray("[Settings]\nMainLeft=1500\nMainTop=600\nMainWi")
            << QRect(100, 40, kDefault.width(), kDefault.height()) << true;
        QTest::newRow("cut inside a value")
            << QByteArray("[Settings]\nMainLeft=1500\nMainTop=6")
            << QRect(100, 0, kDefault.width(), kDefault.height()) << false;
        QTest::newRow("cut inside a quoted value")
            << QByteArray("[Settings]\nMainWidth=4500\nMainLeft=\"15")
            << QRect(px(15), kDefault.top(), 300, kDefault.height()) << false;
        QTest::newRow("UTF-16 text")
            << bytes_of("\xff\xfe[\0S\0e\0t\0t\0i\0n\0g\0s\0]\0\n\0") << kDefault << true;
        QTest::newRow("keys of another section")
            << QByteArray("[Other]\nMainLeft=1500\nMainTop=600\n") << kDefault << true;
        QTest::newRow("a copy of /etc/passwd")
            << QByteArray("root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1::/usr/sbin:/bin/sh\n")
            << kDefault << true;
    }

    void not_a_settings_file() {
        QFETCH(QByteArray, bytes);
        QFETCH(QRect, opened);
        QFETCH(bool, kept);
        QVERIFY(write_bytes(fixture_.settings_file(), bytes));
        auto window = telvana::test::open_main_window();
        QCOMPARE(window->frameGeometry(), opened);
        window->move(123, 45);
        const QRect outer = window->frameGeometry();
        QVERIFY(window->close());
        QVERIFY(!window->isVisible());
        const QString fault = check_four_good_values(file_bytes(fixture_.settings_file()), outer);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const QString folder = QFileInfo(fixture_.settings_file()).path();
        const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        QCOMPARE(names.size(), kept ? 2 : 1);
        if (kept) {
            QVERIFY2(
                names.last().startsWith(QStringLiteral("Telvana!.conf") +
                                        QLatin1String(telvana::settings_store::kDamagedSuffix)),
                qPrintable(names.last()));
            QCOMPARE(file_bytes(folder + QLatin1Char('/') + names.last()), bytes);
        }
    }

#ifdef Q_OS_UNIX
    // No regular file stands at the store's path. A FIFO blocked the program in open() before
    // its window appeared; now the window opens at the defaults, closes as usual, and what
    // stands there is left as it was.
    void store_path_not_a_regular_file_data() {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("FIFO") << true;
        QTest::newRow("folder") << false;
    }

    void store_path_not_a_regular_file() {
        QFETCH(bool, fifo);
        const QString file = fixture_.settings_file();
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        if (fifo) {
            QVERIFY(mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
        } else {
            QVERIFY(QDir().mkdir(file));
        }
        auto window = telvana::test::open_main_window();
        QCOMPARE(window->frameGeometry(), kDefault);
        window->move(123, 45);
        QVERIFY(window->close());
        QVERIFY(!window->isVisible());
        const QFileInfo after(file);
        QCOMPARE(after.isDir(), !fifo);
        QVERIFY(!after.isFile());
        QCOMPARE(QDir(QFileInfo(file).path())
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList{QStringLiteral("Telvana!.conf")});
        if (!fifo) {
            QVERIFY(QDir(file).isEmpty());
        }
    }

    // A store file of a gigabyte (sparse here), its values first: read whole it cost seconds and
    // gigabytes, or ended in bad_alloc, and left as it was the place was never stored again. It
    // is kept aside as it was, under a name that says so: the window opens at the defaults and
    // its close stores the place afresh.
    void store_file_far_too_large() {
        const QString file = fixture_.settings_file();
        const QByteArray head = "[Settings]\nMainLeft=1500\nMainTop=600\n";
        QVERIFY(write_bytes(file, head));
        const qint64 size = qint64(1) << 30;
        QVERIFY(QFile::resize(file, size));
        auto window = telvana::test::open_main_window();
        QCOMPARE(window->frameGeometry(), kDefault);
        window->move(123, 45);
        const QRect outer = window->frameGeometry();
        QVERIFY(window->close());
        QVERIFY(!window->isVisible());
        const QString fault = check_four_good_values(file_bytes(file), outer);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));

        const QStringList names =
            QDir(QFileInfo(file).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QCOMPARE(names.size(), 2);
        QCOMPARE(names.first(), QStringLiteral("Telvana!.conf"));
        QVERIFY2(names.last().startsWith(QStringLiteral("Telvana!.conf") +
                                         QLatin1String(telvana::settings_store::kDamagedSuffix)),
                 qPrintable(names.last()));
        const QString kept = QFileInfo(file).path() + QLatin1Char('/') + names.last();
        QCOMPARE(QFileInfo(kept).size(), size);
        QFile stored(kept);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.read(head.size() + 1), head + '\0');

        auto again = telvana::test::open_main_window();
        QCOMPARE(again->frameGeometry(), outer);
    }

    // A store the program may read but not write: it opens where the store says, closes as
    // usual, and leaves the folder as it was. Run in a child, which as root first becomes
    // nobody, since root writes whatever the permissions say.
    void read_only_store_data() {
        QTest::addColumn<bool>("with_file");
        QTest::addColumn<int>("file_mode");
        QTest::addColumn<int>("folder_mode");
        QTest::addColumn<bool>("too_large"); // a file that cannot be kept aside, nor read

        QTest::newRow("read-only file") << true << 0444 << 0755 << false;
        QTest::newRow("read-only folder, writable file") << true << 0666 << 0555 << false;
        QTest::newRow("read-only folder, no file") << false << 0 << 0555 << false;
        QTest::newRow("read-only folder, too large a file") << true << 0666 << 0555 << true;
    }

    void read_only_store() {
        QFETCH(bool, with_file);
        QFETCH(int, file_mode);
        QFETCH(int, folder_mode);
        QFETCH(bool, too_large);

        const QString base = fixture_.settings_folder();
        const QString folder = base + QStringLiteral("/Telvana");
        const QString file = settings_file_in(base);
        QVERIFY(QDir().mkpath(folder));
        QRect stored = kDefault;
        if (with_file) {
            const QByteArray values =
                "[Settings]\nMainHeight=5250\nMainLeft=1500\nMainTop=600\nMainWidth=4500\n";
            const qint64 filler = telvana::settings_store::kFileSizeMax + 1 - values.size() - 2;
            QVERIFY(write_bytes(file, too_large ? values + ';' + QByteArray(filler, 'x') + '\n'
                                                : values));
            stored = too_large ? kDefault : QRect(100, 40, 300, 350);
            QVERIFY(chmod(QFile::encodeName(file).constData(), mode_t(file_mode)) == 0);
        }
        const QByteArray before = file_bytes(file);
        const QStringList entries_before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden);

        // The child's user owns the folder, so that only the permissions keep it from writing.
        QVERIFY(chmod(QFile::encodeName(base).constData(), 0755) == 0);
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            if (!nobody) {
                QSKIP("running as root and there is no user nobody to run the program as");
            }
            QVERIFY(chown(QFile::encodeName(folder).constData(), nobody->pw_uid, nobody->pw_gid) ==
                    0);
        }
        QVERIFY(chmod(QFile::encodeName(folder).constData(), mode_t(folder_mode)) == 0);

        QProcess child;
        child.setProcessEnvironment(environment_for_nobody(base));
        child.start(child_program(), {QStringLiteral("--child-read-only"), base});
        QVERIFY(child.waitForFinished(60000));
        const QByteArray output = child.readAllStandardOutput();
        if (child.exitCode() == 77) {
            QSKIP("cannot give up root's rights");
        }
        chmod(QFile::encodeName(folder).constData(), 0755);
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, (output + child.readAllStandardError()).constData());
        QCOMPARE(QString::fromLatin1(output).trimmed(), QStringLiteral("opened %1 %2 %3 %4\nclosed")
                                                            .arg(stored.left())
                                                            .arg(stored.top())
                                                            .arg(stored.width())
                                                            .arg(stored.height()));
        QCOMPARE(file_bytes(file), before);
        QCOMPARE(QFileInfo::exists(file), with_file);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden), entries_before);
    }
#endif

#ifdef Q_OS_UNIX
    // What the program must not write, and a lock it cannot take, each as root and as an
    // ordinary user: a link from the store to a file that is no store (a copy of /etc/passwd
    // was left as five lines of [Settings]), there at the start or put there while the window is
    // open; and whatever stands at the lock file's path that is no lock file (with a folder or a
    // FIFO there, the window never closed). The window opens at what it can read and closes at
    // once; the place is not kept, one line on standard error says why, and nothing is touched.
    // Such a file at the store's own path is kept aside, and the line says where.
    void nothing_of_the_users_written_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("as_root");
        QTest::addColumn<QString>("told"); // what the line on standard error says, "@" the store
#define NOT_KEPT "the window's place is not kept: \""
        const char* const kinds[][2] = {
            {"link at the start", NOT_KEPT "@\" is a link to "},
            {"link while open", NOT_KEPT "@\" is a link to "},
            {"lock is a folder", NOT_KEPT "@.lock\" stands where the lock file"},
            {"lock is a FIFO", NOT_KEPT "@.lock\" stands where the lock file"},
            {"lock is a link", NOT_KEPT "@.lock\" stands where the lock file"},
            {"lock is unreadable", NOT_KEPT "@.lock\" stands where the lock file"},
            // Not a link: the file is kept aside, and the place kept in a fresh store.
            {"no store at its path",
             "\"@\" was not a settings file of Telvana! and is kept as \"@.damaged-"},
        };
#undef NOT_KEPT
        for (const auto& kind : kinds) {
            for (const bool root : {true, false}) {
                QTest::addRow("%s, %s", kind[0], root ? "root" : "user")
                    << kind[0] << root << kind[1];
            }
        }
    }

    void nothing_of_the_users_written() {
        QFETCH(QString, kind);
        QFETCH(bool, as_root);
        QFETCH(QString, told);
        if (as_root && geteuid() != 0) {
            QSKIP("the run as root needs the suite to run as root");
        }
        const passwd* nobody = getpwnam("nobody");
        if (!as_root && geteuid() == 0 && !nobody) {
            QSKIP("running as root and there is no user nobody to run the program as");
        }
        const QString base = fixture_.settings_folder();
        const QString folder = base + QStringLiteral("/Telvana");
        const QString file = settings_file_in(base);
        const QString lock = file + QStringLiteral(".lock");
        const QString elsewhere = base + QStringLiteral("/passwd");
        QVERIFY(QDir().mkpath(folder));
        QByteArray passwd;
        for (int n = 0; n < 28; ++n) {
            passwd += "user" + QByteArray::number(n) + ":x:" + QByteArray::number(1000 + n) +
                      ":100::/home/user" + QByteArray::number(n) + ":/bin/sh\n";
        }
        QVERIFY(write_bytes(elsewhere, passwd));
        const QByteArray store = "[Settings]\nMainHeight=5250\nMainLeft=1500\nMainTop=600\n"
                                 "MainWidth=4500\n";
        const QByteArray lock_name = QFile::encodeName(lock);
        const bool no_store = kind == QLatin1String("no store at its path");
        if (kind == QLatin1String("link at the start")) {
            QVERIFY(QFile::link(elsewhere, file));
        } else if (no_store) {
            QVERIFY(write_bytes(file, passwd));
        } else {
            QVERIFY(write_bytes(file, store));
        }
        if (kind == QLatin1String("lock is a folder")) {
            QVERIFY(QDir().mkdir(lock));
        } else if (kind == QLatin1String("lock is a FIFO")) {
            QVERIFY(mkfifo(lock_name.constData(), 0600) == 0);
        } else if (kind == QLatin1String("lock is a link")) {
            QVERIFY(QFile::link(elsewhere, lock));
        } else if (kind == QLatin1String("lock is unreadable")) {
            QVERIFY(write_bytes(lock, "12345\n"));
            QVERIFY(chmod(lock_name.constData(), 0) == 0);
        }
        // The child's user owns the folders, so that nothing but what stands there stops it.
        QVERIFY(chmod(QFile::encodeName(base).constData(), 0755) == 0);
        QVERIFY(chmod(QFile::encodeName(elsewhere).constData(), 0644) == 0);
        if (!as_root && geteuid() == 0) {
            for (const QString& path : {base, folder}) {
                QVERIFY(chown(QFile::encodeName(path).constData(), nobody->pw_uid,
                              nobody->pw_gid) == 0);
            }
        }
        const auto listing = [&folder] {
            return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                          QDir::NoDotAndDotDot);
        };

        QProcess child;
        child.setProcessEnvironment(environment_for_nobody(base));
        child.start(child_program(), {QStringLiteral("--child-once"), base,
                                      QLatin1String(as_root ? "root" : "user")});
        QVERIFY(child.waitForStarted(30000));
        const auto kill_child = qScopeGuard([&child] {
            if (child.state() != QProcess::NotRunning) {
                child.kill();
                child.waitForFinished();
            }
        });
        QVERIFY(child.waitForReadyRead(60000) || child.state() == QProcess::NotRunning);
        if (kind == QLatin1String("link while open")) {
            QVERIFY(QFile::remove(file));
            QVERIFY(QFile::link(elsewhere, file));
        }
        const QStringList before = listing();
        child.write("close\n");
        // A close takes a moment; one that hangs is ended.
        const bool finished = child.waitForFinished(15000);
        const QByteArray output = child.readAllStandardOutput();
        const QByteArray errors = child.readAllStandardError();
        if (child.exitCode() == 77) {
            QSKIP("cannot give up root's rights");
        }
        QVERIFY2(finished, "the window did not close within 15 s");
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, (output + errors).constData());
        QVERIFY2(output.endsWith("closed\n"), output.constData());
        QCOMPARE(file_bytes(elsewhere), passwd);
        if (no_store) {
            const QStringList names = listing();
            QCOMPARE(names.size(), 2);
            QCOMPARE(names.first(), QStringLiteral("Telvana!.conf"));
            QCOMPARE(file_bytes(folder + QLatin1Char('/') + names.last()), passwd);
            QCOMPARE(settings_section(file_bytes(file)).keys(),
                     (QStringList{"MainHeight", "MainLeft", "MainTop", "MainWidth"}));
        } else if (kind.startsWith(QLatin1String("link"))) {
            QCOMPARE(listing(), before);
            QCOMPARE(QFileInfo(file).symLinkTarget(), elsewhere);
        } else {
            QCOMPARE(listing(), before);
            QCOMPARE(file_bytes(file), store);
            QCOMPARE(QFileInfo(lock).isDir(), kind == QLatin1String("lock is a folder"));
            QCOMPARE(QFileInfo(lock).isSymLink(), kind == QLatin1String("lock is a link"));
        }
        // One line, naming the place and what stands there.
        const QStringList lines = QString::fromUtf8(errors)
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                      .filter(QStringLiteral("telvana: "));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith(QStringLiteral("telvana: ") +
                                          QString(told).replace(QLatin1Char('@'), file)),
                 qPrintable(lines.first()));
    }
#endif

    // Two instances of the program closing at the same moment, round after round. The file is
    // read over and over while they close: every state it passes through holds the four values
    // of the round before or of one of the two instances, whole; at the end of the round it
    // holds those of one of them.
    void simultaneous_closes() {
#ifdef Q_OS_WIN
        QSKIP("the program's store here is the registry, not the INI file this test watches");
#endif
        const QString base = fixture_.settings_folder();
        const QString file = settings_file_in(base);
        QProcess children[2];
        for (int instance = 0; instance < 2; ++instance) {
            children[instance].start(child_program(), {QStringLiteral("--child-close"), base,
                                                       QString::number(instance)});
            QVERIFY(children[instance].waitForStarted());
        }
        const auto values_in = [](const QByteArray& bytes) {
            const QMap<QString, QString> values = settings_section(bytes);
            QStringList found;
            for (const char* key : kKeys) {
                found << values.value(QLatin1String(key));
            }
            return found;
        };
        constexpr int kRounds = 200;
        int last_writer[2] = {0, 0};
        int together = 0; // rounds in which both began to close within a millisecond
        long long states = 0;
        QStringList before = values_in(file_bytes(file)); // what the round before left
        for (int round = 0; round < kRounds; ++round) {
            const qint64 at = QDateTime::currentMSecsSinceEpoch() + 150;
            const QByteArray order =
                QByteArray::number(round) + ' ' + QByteArray::number(at) + '\n';
            for (QProcess& child : children) {
                child.write(order);
            }
            for (QProcess& child : children) {
                QVERIFY(child.waitForBytesWritten(10000));
            }
            QThread::msleep(static_cast<unsigned long>(
                std::max<qint64>(0, at - 3 - QDateTime::currentMSecsSinceEpoch())));
            QSet<QByteArray> seen;
            QDeadlineTimer deadline(60000);
            while (!(children[0].canReadLine() && children[1].canReadLine())) {
                seen.insert(file_bytes(file));
                for (QProcess& child : children) {
                    if (!child.canReadLine()) {
                        child.waitForReadyRead(0);
                    }
                }
                QVERIFY2(!deadline.hasExpired(), "the instances did not answer");
            }
            seen.insert(file_bytes(file));

            QStringList closed[2];
            qint64 began[2] = {0, 0};
            bool ready = true;
            for (int instance = 0; instance < 2; ++instance) {
                const QStringList words = QString::fromLatin1(children[instance].readLine())
                                              .trimmed()
                                              .split(QLatin1Char(' '));
                QCOMPARE(words.value(0), QStringLiteral("closed"));
                QCOMPARE(words.value(1).toInt(), round);
                ready = ready && words.value(2) == QLatin1String("1");
                began[instance] = words.value(3).toLongLong();
                closed[instance] = words.mid(4);
            }
            QVERIFY(closed[0] != closed[1]);
            if (ready && std::abs(began[0] - began[1]) < 1000) {
                ++together;
            }
            const auto report = [&](const QStringList& found) {
                return QStringLiteral("round %1: the file held %2; before the round %3, the "
                                      "instances closed with %4 and %5")
                    .arg(round)
                    .arg(found.join(QLatin1Char(' ')), before.join(QLatin1Char(' ')),
                         closed[0].join(QLatin1Char(' ')), closed[1].join(QLatin1Char(' ')));
            };
            for (const QByteArray& state : std::as_const(seen)) {
                const QStringList found = values_in(state);
                QVERIFY2(found == closed[0] || found == closed[1] || found == before,
                         qPrintable(report(found)));
            }
            states += seen.size();
            const QStringList found = values_in(file_bytes(file));
            const int writer = found == closed[0] ? 0 : found == closed[1] ? 1 : -1;
            QVERIFY2(writer >= 0, qPrintable(report(found)));
            ++last_writer[writer];
            before = found;
        }
        for (QProcess& child : children) {
            child.closeWriteChannel();
            QVERIFY(child.waitForFinished(60000));
            QCOMPARE(child.exitCode(), 0);
        }
        qInfo("%d rounds, %d with both closes begun within 1 ms, %lld states of the file seen; "
              "it was left by instance 0 in %d rounds, by instance 1 in %d",
              kRounds, together, states, last_writer[0], last_writer[1]);
    }
};

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--child-close") == 0) {
        return child_close(argc, argv);
    }
    if (argc >= 2 && std::strcmp(argv[1], "--child-read-only") == 0) {
        return child_read_only(argc, argv);
    }
    if (argc >= 2 && std::strcmp(argv[1], "--child-once") == 0) {
        return child_once(argc, argv);
    }
    telvana_test::force_offscreen();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestStoreFaults tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "test_store_faults.moc"
