// telvana-calc --chart writes its file as the shell's ">" would reach it and replaces nothing that
// is not a chart file: through a link to its target, a file the user may not write refused, a
// pipe or device written as a stream, a folder refused. The program runs as a child process, as
// a user runs it, in a fresh folder of every kind of entry; afterwards exactly one entry (or
// none) differs from before. When the suite runs as root each case runs both as root and, with
// root's rights given up, as the user nobody: root writes a read-only file, as ">" does.

#include "exact_double.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <csignal>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace {

void need_application() {
    static int argc = 1;
    static char name[] = "cli_chart_write_tests";
    static char* argv[] = {name, nullptr};
    static const QCoreApplication app(argc, argv); // QProcess wants one
}

// One entry of the folder as it matters here: its kind, its bytes (a link's target), and on
// Linux its permissions and owner; on Windows whether it may be written.
struct Entry {
    char kind; // f file, l link, p named pipe, d folder
    QByteArray bytes;
    unsigned mode;
    unsigned owner;
    unsigned group;
    bool operator==(const Entry& other) const {
        return std::tie(kind, bytes, mode, owner, group) ==
               std::tie(other.kind, other.bytes, other.mode, other.owner, other.group);
    }
};

std::ostream& operator<<(std::ostream& out, const Entry& entry) {
    return out << entry.kind << " " << std::oct << entry.mode << std::dec << " " << entry.owner
               << ":" << entry.group << " \"" << entry.bytes.left(40).toStdString() << "\"";
}

// Every entry under folder by its relative name; a pipe is not read.
std::map<std::string, Entry> snapshot(const QString& folder) {
    std::map<std::string, Entry> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const std::string name = QDir(folder).relativeFilePath(path).toStdString();
        Entry entry{'f', {}, 0, 0, 0};
#ifdef Q_OS_UNIX
        struct stat status {};
        if (lstat(QFile::encodeName(path).constData(), &status) != 0) {
            ADD_FAILURE() << "cannot look at " << path.toStdString();
            continue;
        }
        entry.mode = status.st_mode & 07777;
        entry.owner = status.st_uid;
        entry.group = status.st_gid;
        if (S_ISLNK(status.st_mode)) {
            // The link's own text, not where it leads.
            entry.kind = 'l';
            char target[4096];
            const ssize_t length =
                readlink(QFile::encodeName(path).constData(), target, sizeof target);
            entry.bytes = QByteArray(target, length < 0 ? 0 : int(length));
        } else if (S_ISFIFO(status.st_mode)) {
            entry.kind = 'p';
        } else if (S_ISDIR(status.st_mode)) {
            entry.kind = 'd';
        }
#else
        const QFileInfo info(path);
        entry.mode = info.isWritable() ? 1 : 0;
        if (info.isDir()) {
            entry.kind = 'd';
        }
#endif
        if (entry.kind == 'f') {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) {
                entry.bytes = file.readAll();
            } else if (entry.mode != 0) {
                ADD_FAILURE() << "cannot read " << path.toStdString();
            }
        }
        entries[name] = entry;
    }
    return entries;
}

bool write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

enum class Who { Root, User };

[[maybe_unused]] void PrintTo(Who who, std::ostream* os) {
    *os << (who == Who::Root ? "root" : "user");
}

// What a run gives: its exit status, the whole of standard error ("@" the fixture's folder), and
// the entry that then holds the new chart (nullptr: none, every entry stays as it was).
struct Result {
    int status;
    const char* err;
    const char* changed;
};

struct WriteCase {
    const char* name;
    const char* file; // given to --chart, "@" the fixture's folder
    Result user;      // as an ordinary user
    Result root;      // as root
    bool linux_only;  // links, pipes, devices, owners
    bool needs_root;  // another user's entries, which only root can make
    // Between writing the chart and putting it in its place (Linux): the entry, of the
    // fixture's folder, that is then replaced, and by what ("link:TEXT", "fifo", "file"), or
    // the signal then raised. The replaced entry is left out of the comparison of the folder.
    const char* meanwhile_at = nullptr;
    const char* meanwhile = nullptr;
    int signal = 0;
};

TELVANA_TEST_PRINTS_NAME(WriteCase)

QString with_folder(const char* text, const QString& folder) {
    return QString::fromUtf8(text).replace(QLatin1Char('@'), folder);
}

#ifdef Q_OS_UNIX
// The owner of the entries that are another user's.
constexpr uid_t kOtherUser = 4242;
#endif

// The fixture: a folder with a chart of every kind of entry that --chart may be given.
bool make_fixture(const QString& folder) {
    const QDir dir(folder);
    bool made = write_file(dir.filePath(QStringLiteral("old.svg")), "the old chart") &&
                write_file(dir.filePath(QStringLiteral("locked.svg")), "the locked chart") &&
                dir.mkdir(QStringLiteral("folder.svg")) && dir.mkdir(QStringLiteral("closed")) &&
                write_file(dir.filePath(QStringLiteral("closed/kept.svg")), "the kept chart");
#ifdef Q_OS_UNIX
    const auto path = [&](const char* name) {
        return QFile::encodeName(dir.filePath(QString::fromUtf8(name)));
    };
    const auto link = [&](const char* target, const char* name) {
        return symlink(target, path(name).constData()) == 0;
    };
    made = made && chmod(path("old.svg").constData(), 0640) == 0 &&
           chmod(path("locked.svg").constData(), 0444) == 0 && dir.mkdir(QStringLiteral("sub")) &&
           link("old.svg", "to-old.svg") && link("locked.svg", "to-locked.svg") &&
           link("made.svg", "dangling.svg") &&
           link("no-such-folder/made.svg", "dangling-far.svg") &&
           link("sub/link.svg", "chain.svg") && link("../old.svg", "sub/link.svg") &&
           link("loop-back.svg", "loop.svg") && link("loop.svg", "loop-back.svg") &&
           link("/dev/null", "to-null.svg") && link("/dev/full", "to-full.svg") &&
           link("/dev/stdout", "to-stdout.svg") && mkfifo(path("pipe.svg").constData(), 0644) == 0;
    if (made && geteuid() == 0) {
        // A file of another user's, which only root may write, and another user's link in a
        // folder that anyone may write, which nobody follows.
        made = write_file(dir.filePath(QStringLiteral("theirs.svg")), "their chart") &&
               chown(path("theirs.svg").constData(), kOtherUser, kOtherUser) == 0 &&
               chmod(path("theirs.svg").constData(), 0600) == 0 &&
               dir.mkdir(QStringLiteral("shared")) &&
               chmod(path("shared").constData(), 01777) == 0 &&
               link("../old.svg", "shared/theirs.svg") &&
               lchown(path("shared/theirs.svg").constData(), kOtherUser, kOtherUser) == 0 &&
               // Another user's folder that anyone may write, as /tmp is, and a file of theirs
               // there that anyone may write but only they may replace.
               dir.mkdir(QStringLiteral("their-tmp")) &&
               chown(path("their-tmp").constData(), kOtherUser, kOtherUser) == 0 &&
               chmod(path("their-tmp").constData(), 01777) == 0 &&
               write_file(dir.filePath(QStringLiteral("their-tmp/open.svg")), "their chart") &&
               chown(path("their-tmp/open.svg").constData(), kOtherUser, kOtherUser) == 0 &&
               chmod(path("their-tmp/open.svg").constData(), 0666) == 0;
    }
#else
    made = made && QFile::setPermissions(dir.filePath(QStringLiteral("locked.svg")),
                                         QFile::ReadOwner | QFile::ReadUser);
#endif
    return made;
}

#ifdef Q_OS_UNIX
// Gives the fixture to user, so that only the permissions keep user from writing.
bool give_to(const QString& folder, uid_t user, gid_t group) {
    bool given = lchown(QFile::encodeName(folder).constData(), user, group) == 0;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QByteArray path = QFile::encodeName(it.next());
        struct stat status {};
        if (lstat(path.constData(), &status) != 0 || status.st_uid != kOtherUser) {
            given = lchown(path.constData(), user, group) == 0 && given;
        }
    }
    return given;
}
#endif

// The arguments of every run: a small chart, drawn the same each time.
QStringList chart_args(const QString& file) {
    return {QStringLiteral("--chart"), file, QStringLiteral("--range"), QStringLiteral("0:3:0.5")};
}

QProcessEnvironment english_environment() {
    // The messages in English, which the cases quote (a Windows program under Wine keeps the
    // language the test run started with).
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    return environment;
}

// The chart every case writes, as the program writes it to a new file.
const QByteArray& the_chart() {
    static const QByteArray bytes = [] {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("chart.svg"));
        QProcess program;
        program.setProcessEnvironment(english_environment());
        program.start(QStringLiteral(TELVANA_CALC_PATH), chart_args(file));
        QFile written(file);
        if (!program.waitForFinished(60000) || program.exitCode() != 0 ||
            !written.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "the chart was not made: "
                          << program.readAllStandardError().toStdString();
            return QByteArray();
        }
        return written.readAll();
    }();
    return bytes;
}

#ifdef Q_OS_UNIX
// A file where nobody may read or run it: a copy in a folder of its own, since the build may lie
// in a folder that only root may enter (a checkout under /root). Empty when it cannot be copied.
QString copy_for_nobody(const QString& file) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QFileInfo(file).fileName());
    if (QFileInfo::exists(path)) {
        return path;
    }
    if (!dir.isValid() || !QFile::copy(file, path) ||
        chmod(QFile::encodeName(dir.path()).constData(), 0755) != 0 ||
        chmod(QFile::encodeName(path).constData(), 0755) != 0) {
        return QString();
    }
    return path;
}
#endif

class ChartWrite : public ::testing::TestWithParam<std::tuple<WriteCase, Who>> {};

TEST_P(ChartWrite, ReplacesOnlyAChartFileOfOurs) {
    need_application();
    const WriteCase& c = std::get<0>(GetParam());
    const Who who = std::get<1>(GetParam());
#ifdef Q_OS_UNIX
    const bool root = geteuid() == 0;
    if (who == Who::Root && !root) {
        GTEST_SKIP() << "the run as root needs the suite to run as root";
    }
    if (c.needs_root && !root) {
        GTEST_SKIP() << "only root can make another user's entries";
    }
    const passwd* nobody = getpwnam("nobody");
    if (who == Who::User && root && nobody == nullptr) {
        GTEST_SKIP() << "running as root and there is no user nobody to run the program as";
    }
#else
    if (c.linux_only) {
        GTEST_SKIP() << "links, named pipes, devices and owners are Linux cases";
    }
    if (who == Who::Root) {
        GTEST_SKIP() << "Windows has no root to ignore the read-only attribute";
    }
#endif
    const QByteArray& chart = the_chart();
    ASSERT_FALSE(chart.isEmpty());

    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString folder = base.path();
    ASSERT_TRUE(make_fixture(folder));
    QProcess program;
    QString program_path = QStringLiteral(TELVANA_CALC_PATH);
    QProcessEnvironment environment = english_environment();
#ifdef Q_OS_UNIX
    if (who == Who::User && root) {
        program_path = copy_for_nobody(QStringLiteral(TELVANA_CALC_PATH));
        ASSERT_FALSE(program_path.isEmpty()) << "cannot copy the program where nobody runs it";
        ASSERT_TRUE(give_to(folder, nobody->pw_uid, nobody->pw_gid));
        const uid_t user = nobody->pw_uid;
        const gid_t group = nobody->pw_gid;
        program.setChildProcessModifier([user, group] {
            if (setgroups(0, nullptr) != 0 || setgid(group) != 0 || setuid(user) != 0) {
                _exit(77);
            }
        });
        // A home of the user's own, for whatever the libraries keep there.
        environment.insert(QStringLiteral("HOME"), folder + QStringLiteral("/closed"));
        // A leak sanitizer's suppressions may lie where nobody cannot read them; the runs as root
        // look for leaks.
        environment.remove(QStringLiteral("LSAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) +
                               QStringLiteral(":detect_leaks=0"));
    }
    const QByteArray closed = QFile::encodeName(folder + QStringLiteral("/closed"));
    ASSERT_EQ(chmod(closed.constData(), 0555), 0);
    // Opened again at the end, so that the folder can be removed.
    const std::unique_ptr<const char, void (*)(const char*)> reopen(
        closed.constData(), [](const char* path) { chmod(path, 0755); });
    const uid_t runner = who == Who::User && root ? nobody->pw_uid : geteuid();
#endif
#ifdef TELVANA_INTERRUPT_LIBRARY
    if (c.meanwhile_at != nullptr || c.signal != 0) {
        const QString library = who == Who::User && root
                                    ? copy_for_nobody(QStringLiteral(TELVANA_INTERRUPT_LIBRARY))
                                    : QStringLiteral(TELVANA_INTERRUPT_LIBRARY);
        ASSERT_FALSE(library.isEmpty());
        environment.insert(QStringLiteral("LD_PRELOAD"), library);
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) +
                               QStringLiteral(":verify_asan_link_order=0"));
        if (c.meanwhile_at != nullptr) {
            environment.insert(QStringLiteral("TELVANA_TEST_REPLACE"),
                               with_folder(c.meanwhile_at, folder));
            environment.insert(QStringLiteral("TELVANA_TEST_WITH"), QString::fromUtf8(c.meanwhile));
        }
        if (c.signal != 0) {
            environment.insert(QStringLiteral("TELVANA_TEST_SIGNAL"), QString::number(c.signal));
        }
    }
#else
    if (c.meanwhile_at != nullptr || c.signal != 0) {
        GTEST_SKIP() << "a change between the steps of a write is made on Linux";
    }
#endif
    std::map<std::string, Entry> before = snapshot(folder);

    const QString file = with_folder(c.file, folder);
    // A pipe's reader, started first: the program waits for it as the shell's ">" does.
    QProcess reader;
    if (file.endsWith(QLatin1String("/pipe.svg"))) {
        reader.start(QStringLiteral("cat"), {file});
        ASSERT_TRUE(reader.waitForStarted(30000)) << reader.errorString().toStdString();
    }
    program.setProcessEnvironment(environment);
    program.start(program_path, chart_args(file));
    ASSERT_TRUE(program.waitForStarted(30000)) << program.errorString().toStdString();
    const bool finished = program.waitForFinished(60000);
    if (reader.state() != QProcess::NotRunning && !reader.waitForFinished(10000)) {
        reader.kill();
        reader.waitForFinished();
        ADD_FAILURE() << "the pipe's reader got no end of the chart";
    }
    ASSERT_TRUE(finished);
    const std::string err = program.readAllStandardError().toStdString();
#ifdef Q_OS_UNIX
    if (program.exitCode() == 77 && who == Who::User && root) {
        GTEST_SKIP() << "cannot give up root's rights";
    }
#endif

    const Result& expected = who == Who::Root ? c.root : c.user;
    if (c.signal != 0) {
        EXPECT_EQ(program.exitStatus(), QProcess::CrashExit) << "not ended by the signal";
    } else {
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), expected.status) << err;
    }
    EXPECT_EQ(err, with_folder(expected.err, folder).toStdString());
    if (file.endsWith(QLatin1String("/pipe.svg"))) {
        EXPECT_EQ(reader.readAllStandardOutput(), chart) << "the pipe's reader got a part";
    }
    if (file.endsWith(QLatin1String("/to-stdout.svg"))) {
        EXPECT_EQ(program.readAllStandardOutput(), chart) << "standard output got no chart";
    }

    std::map<std::string, Entry> after = snapshot(folder);
    if (c.meanwhile_at != nullptr) {
        // What was put there stays, as it was put.
        const std::string name =
            QDir(folder).relativeFilePath(with_folder(c.meanwhile_at, folder)).toStdString();
        const char kind = std::strncmp(c.meanwhile, "link:", 5) == 0 ? 'l'
                          : std::strcmp(c.meanwhile, "fifo") == 0    ? 'p'
                                                                     : 'f';
        ASSERT_EQ(after.count(name), 1u) << name << " is missing";
        EXPECT_EQ(after[name].kind, kind) << name;
        EXPECT_EQ(after[name].bytes, kind == 'l' ? QByteArray(c.meanwhile + 5)
                                                 : QByteArray(kind == 'f' ? "theirs" : ""));
        after.erase(name);
        before.erase(name);
    }
    if (expected.changed != nullptr) {
        const std::string changed = expected.changed;
        ASSERT_EQ(after.count(changed), 1u) << expected.changed << " is missing";
        const Entry written = after[changed];
        EXPECT_EQ(written.kind, 'f');
        EXPECT_TRUE(written.bytes == chart) << expected.changed << " does not hold the chart";
        if (const auto old = before.find(changed); old != before.end()) {
            EXPECT_EQ(written.mode, old->second.mode) << "permissions of " << expected.changed;
            EXPECT_EQ(written.owner, old->second.owner) << "owner of " << expected.changed;
            EXPECT_EQ(written.group, old->second.group) << "group of " << expected.changed;
        } else {
#ifdef Q_OS_UNIX
            const mode_t mask = umask(0);
            umask(mask);
            EXPECT_EQ(written.mode, 0666u & ~mask) << "permissions of " << expected.changed;
            EXPECT_EQ(written.owner, runner) << "owner of " << expected.changed;
#endif
        }
        after.erase(changed);
        std::map<std::string, Entry> others = before;
        others.erase(changed);
        EXPECT_EQ(after, others) << "something beside " << expected.changed << " changed";
    } else {
        EXPECT_EQ(after, before) << "the folder changed";
    }
}

// --chart - writes the chart to standard output, as it would to a file, in the format --format
// gives: the same bytes, PNG too.
TEST(ChartToStandardOutput, IsTheChartOfAFile) {
    need_application();
    const QByteArray& svg = the_chart();
    ASSERT_FALSE(svg.isEmpty());
    QTemporaryDir dir;
    for (const char* format : {"svg", "png"}) {
        const QString file = dir.filePath(QStringLiteral("chart.") + QLatin1String(format));
        QProcess to_file;
        to_file.setProcessEnvironment(english_environment());
        to_file.start(QStringLiteral(TELVANA_CALC_PATH), chart_args(file));
        ASSERT_TRUE(to_file.waitForFinished(60000));
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));

        QProcess to_output;
        to_output.setProcessEnvironment(english_environment());
        to_output.start(QStringLiteral(TELVANA_CALC_PATH), chart_args(QStringLiteral("-"))
                                                               << QStringLiteral("--format")
                                                               << QLatin1String(format));
        ASSERT_TRUE(to_output.waitForFinished(60000));
        EXPECT_EQ(to_output.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(to_output.exitCode(), 0) << to_output.readAllStandardError().toStdString();
        EXPECT_EQ(to_output.readAllStandardError(), QByteArray());
        const QByteArray output = to_output.readAllStandardOutput();
        EXPECT_TRUE(output == written.readAll()) << format << ": " << output.size() << " bytes";
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(),
                  format == std::string("svg") ? 1 : 2);
    }
}

// The start of a message that a write failed.
#define CANNOT "telvana-calc: cannot write the chart \"@/"
const Result kWritten{0, "", nullptr};
#ifdef SIGHUP
constexpr int kHangUp = SIGHUP;
#else
constexpr int kHangUp = 1; // its number on Linux; Windows has none (the rows are Linux's)
#endif
const Result kEnded{0, "", nullptr}; // ended by the signal: nothing said, nothing changed
#define MEANWHILE                                                                                  \
    "something else came to stand at its name while it was written, and is left as it is\n"
#define CHANGED(name)                                                                              \
    Result { 1, CANNOT name "\": " MEANWHILE, nullptr }

INSTANTIATE_TEST_SUITE_P(
    Cli, ChartWrite,
    ::testing::Combine(
        ::testing::Values(
            WriteCase{"NewFile", "@/new.svg", {0, "", "new.svg"}, {0, "", "new.svg"}, false, false},
            WriteCase{
                "ExistingFile", "@/old.svg", {0, "", "old.svg"}, {0, "", "old.svg"}, false, false},
            // Root writes it as ">" does, keeping it read-only.
            WriteCase{"ReadOnlyFile",
                      "@/locked.svg",
                      {1, CANNOT "locked.svg\": Permission denied\n", nullptr},
                      {0, "", "locked.svg"},
                      false,
                      false},
            WriteCase{"Folder",
                      "@/folder.svg",
                      {1, CANNOT "folder.svg\": Is a directory\n", nullptr},
                      {1, CANNOT "folder.svg\": Is a directory\n", nullptr},
                      false,
                      false},
            WriteCase{"InAFolderNotWritable",
                      "@/closed/new.svg",
                      {1, CANNOT "closed/new.svg\": Permission denied\n", nullptr},
                      {0, "", "closed/new.svg"},
                      true,
                      false},
            // A file the user may write in a folder the user may not: written in place, as ">"
            // writes it (root replaces it).
            WriteCase{"ExistingFileInAFolderNotWritable",
                      "@/closed/kept.svg",
                      {0, "", "closed/kept.svg"},
                      {0, "", "closed/kept.svg"},
                      true,
                      false},
            // Root gives the file back to its owner.
            WriteCase{"AnotherUsersFile",
                      "@/theirs.svg",
                      {1, CANNOT "theirs.svg\": Permission denied\n", nullptr},
                      {0, "", "theirs.svg"},
                      true,
                      true},
            // Not followed, by root either, as Linux by default follows none there.
            WriteCase{"AnotherUsersLinkInASharedFolder",
                      "@/shared/theirs.svg",
                      {1, CANNOT "shared/theirs.svg\": Permission denied\n", nullptr},
                      {1, CANNOT "shared/theirs.svg\": Permission denied\n", nullptr},
                      true,
                      true},
            WriteCase{
                "LinkToFile", "@/to-old.svg", {0, "", "old.svg"}, {0, "", "old.svg"}, true, false},
            WriteCase{"LinkToReadOnlyFile",
                      "@/to-locked.svg",
                      {1,
                       CANNOT "to-locked.svg\" (a link to \"@/locked.svg\"): Permission denied\n",
                       nullptr},
                      {0, "", "locked.svg"},
                      true,
                      false},
            // The target is made, as ">" makes it.
            WriteCase{"DanglingLink",
                      "@/dangling.svg",
                      {0, "", "made.svg"},
                      {0, "", "made.svg"},
                      true,
                      false},
            WriteCase{"DanglingLinkIntoNoFolder",
                      "@/dangling-far.svg",
                      {1,
                       CANNOT "dangling-far.svg\" (a link to \"@/no-such-folder/made.svg\"): No "
                              "such file or directory\n",
                       nullptr},
                      {1,
                       CANNOT "dangling-far.svg\" (a link to \"@/no-such-folder/made.svg\"): No "
                              "such file or directory\n",
                       nullptr},
                      true,
                      false},
            // chain.svg -> sub/link.svg -> ../old.svg, read from sub/.
            WriteCase{
                "LinkChain", "@/chain.svg", {0, "", "old.svg"}, {0, "", "old.svg"}, true, false},
            WriteCase{"LinkLoop",
                      "@/loop.svg",
                      {1, CANNOT "loop.svg\": Too many levels of symbolic links\n", nullptr},
                      {1, CANNOT "loop.svg\": Too many levels of symbolic links\n", nullptr},
                      true,
                      false},
            WriteCase{"NamedPipeWithAReader", "@/pipe.svg", kWritten, kWritten, true, false},
            WriteCase{"LinkToDevNull", "@/to-null.svg", kWritten, kWritten, true, false},
            WriteCase{
                "LinkToAFullDevice",
                "@/to-full.svg",
                {1, CANNOT "to-full.svg\" (a link to \"/dev/full\"): No space left on device\n",
                 nullptr},
                {1, CANNOT "to-full.svg\" (a link to \"/dev/full\"): No space left on device\n",
                 nullptr},
                true,
                false},
            // Written in place, as ">" writes it: only its owner may replace it there.
            WriteCase{"AnotherUsersWritableFileInAStickyFolder",
                      "@/their-tmp/open.svg",
                      {0, "", "their-tmp/open.svg"},
                      {0, "", "their-tmp/open.svg"},
                      true,
                      true},
            // /dev/stdout, here a pipe, through a link that only the system can follow.
            WriteCase{"LinkToStandardOutput", "@/to-stdout.svg", kWritten, kWritten, true, false},
            // What comes to stand at the name while the chart is written is left alone.
            WriteCase{"LinkPutAtTheNameMeanwhile", "@/old.svg", CHANGED("old.svg"),
                      CHANGED("old.svg"), true, false, "@/old.svg", "link:/etc/passwd"},
            WriteCase{"FifoPutAtTheNameMeanwhile", "@/old.svg", CHANGED("old.svg"),
                      CHANGED("old.svg"), true, false, "@/old.svg", "fifo"},
            WriteCase{"FilePutAtAFreeNameMeanwhile", "@/new.svg", CHANGED("new.svg"),
                      CHANGED("new.svg"), true, false, "@/new.svg", "file"},
            WriteCase{"LinkPutAtALinksTargetMeanwhile",
                      "@/to-old.svg",
                      {1, CANNOT "to-old.svg\" (a link to \"@/old.svg\"): " MEANWHILE, nullptr},
                      {1, CANNOT "to-old.svg\" (a link to \"@/old.svg\"): " MEANWHILE, nullptr},
                      true,
                      false,
                      "@/old.svg",
                      "link:/dev/null"},
            // A signal that ends the program while the chart is written leaves no part of it.
            WriteCase{"TerminatedMeanwhile", "@/old.svg", kEnded, kEnded, true, false, nullptr,
                      nullptr, SIGTERM},
            WriteCase{"InterruptedMeanwhile", "@/new.svg", kEnded, kEnded, true, false, nullptr,
                      nullptr, SIGINT},
            WriteCase{"HungUpMeanwhile", "@/to-old.svg", kEnded, kEnded, true, false, nullptr,
                      nullptr, kHangUp},
            // Refused by its name before anything is drawn.
            WriteCase{"DevNull",
                      "/dev/null",
                      {2,
                       "telvana-calc: chart file \"/dev/null\" must end in .svg (a vector "
                       "picture) or .png (a bitmap)\n",
                       nullptr},
                      {2,
                       "telvana-calc: chart file \"/dev/null\" must end in .svg (a vector "
                       "picture) or .png (a bitmap)\n",
                       nullptr},
                      true,
                      false}),
        ::testing::Values(Who::User, Who::Root)),
    [](const ::testing::TestParamInfo<std::tuple<WriteCase, Who>>& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Who::Root ? "_AsRoot" : "_AsUser");
    });
#undef CANNOT
#undef MEANWHILE
#undef CHANGED

} // namespace
