// telvana-calc's standard streams carry bytes as they are on every system: on Windows the C
// runtime's text mode would write each \n as \r\n (CSV lines ending in \r\r\n) and end the input
// at a byte 0x1A. The program is run as a child process, as a script or spreadsheet runs it.

#include "cli_test_support.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef _WIN32
#include "cli/terminal_text.h"
#include "platform/windows_header.h"

#include <ostream>
#endif

namespace {

using cli_test::CaseName;

struct StreamCase {
    const char* name;
    std::vector<const char*> args;
    QByteArray input;
    int status;
    QByteArray out; // the whole of standard output
    const char* err_holds;
};

TELVANA_TEST_PRINTS_NAME(StreamCase)

class ProgramStreams : public ::testing::TestWithParam<StreamCase> {};

void need_application() {
    static int argc = 1;
    static char name[] = "cli_stream_tests";
    static char* argv[] = {name, nullptr};
    static const QCoreApplication app(argc, argv); // QProcess wants one
}

TEST_P(ProgramStreams, CarryTheBytesAsTheyAre) {
    need_application();
    const StreamCase& c = GetParam();

    QStringList args;
    for (const char* arg : c.args) {
        args << QString::fromUtf8(arg);
    }
    QProcess program;
    // The messages in English, which the cases quote (a Windows program under Wine keeps the
    // language the test run started with).
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TELVANA_CALC_PATH), args);
    ASSERT_TRUE(program.waitForStarted(30000)) << program.errorString().toStdString();
    program.write(c.input);
    program.closeWriteChannel();
    ASSERT_TRUE(program.waitForFinished(60000));
    const QByteArray out = program.readAllStandardOutput();
    const QByteArray err = program.readAllStandardError();

    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), c.status) << err.toStdString();
    EXPECT_EQ(out.toStdString(), c.out.toStdString());
    EXPECT_NE(err.indexOf(c.err_holds), -1) << err.toStdString();
    EXPECT_FALSE(err.contains('\r')) << err.toStdString();
}

const QByteArray kThreeMinutes = "3 0 0 0 0 0 0 0 0 0 0\n";
const QByteArray kThreeMinutesAnswer = "10 20 20 20 9 19.8\n";

INSTANTIATE_TEST_SUITE_P(
    Cli, ProgramStreams,
    ::testing::Values(
        StreamCase{"CsvLinesEndInOneCrLf",
                   {"--range", "0:0.5:0.5", "--csv"},
                   "",
                   0,
                   "利用時間,NTT,0088 日本テレコム,0077 DDI,0070 テレウェイ,0081 東京電話,"
                   "001\u3000KDD,最安\r\n"
                   "0,0,0,0,0,0,5,NTT / 0088 日本テレコム / 0077 DDI / 0070 テレウェイ / "
                   "0081 東京電話\r\n"
                   "0.5,10,10,10,10,9,5,001\u3000KDD\r\n",
                   ""},
        StreamCase{"BatchAnswersEndInLf",
                   {"--batch"},
                   kThreeMinutes + kThreeMinutes,
                   0,
                   kThreeMinutesAnswer + kThreeMinutesAnswer,
                   ""},
        StreamCase{"BatchReadsCrLfInput",
                   {"--batch"},
                   "3 0 0 0 0 0 0 0 0 0 0\r\n",
                   0,
                   kThreeMinutesAnswer,
                   ""},
        // Text mode took the byte for the end of the input and exited 0.
        StreamCase{"BatchByte1AIsABadLineNotTheEnd",
                   {"--batch"},
                   kThreeMinutes + "\x1a\n" + kThreeMinutes,
                   1,
                   kThreeMinutesAnswer,
                   "line 2"},
        StreamCase{"UsageErrorEndsInLf", {"--no-such-option"}, "", 2, "", "more information.\n"}),
    CaseName());

// The top of a chart, where its title is, drawn by the program with the platform it chooses
// itself and no font folder given to Qt.
QImage title_strip(const QString& file, const char* time_band) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("QT_QPA_FONTDIR"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TELVANA_CALC_PATH),
                  {QStringLiteral("--chart"), file, QStringLiteral("--range"),
                   QStringLiteral("0:10:1"), QStringLiteral("--time"),
                   QString::fromUtf8(time_band)});
    if (!program.waitForFinished(60000) || program.exitCode() != 0) {
        ADD_FAILURE() << program.readAllStandardError().toStdString();
        return {};
    }
    return QImage(file).copy(0, 0, 960, 44);
}

// Qt's offscreen platform on Windows found no font and drew every character as the same box:
// two titles that differ only in Japanese characters of one width came out alike.
TEST(ProgramChart, DrawsTheJapaneseTexts) {
    need_application();
    QTemporaryDir dir;
    const QImage weekday = title_strip(dir.filePath(QStringLiteral("a.png")), "平日昼間");
    const QImage weekend = title_strip(dir.filePath(QStringLiteral("b.png")), "土日夜間");
    ASSERT_FALSE(weekday.isNull());
    ASSERT_FALSE(weekend.isNull());
    int ink = 0;
    for (int y = 0; y < weekday.height(); ++y) {
        for (int x = 0; x < weekday.width(); ++x) {
            ink += weekday.pixelColor(x, y).lightness() < 128;
        }
    }
    EXPECT_GT(ink, 0) << "no title drawn";
    EXPECT_NE(weekday, weekend) << "the titles' characters are drawn alike";
}

#ifdef _WIN32
// A console for this process: the one it was started in, else one of its own (with
// TELVANA_CONSOLE_REQUIRED set, the tests then fail rather than skip). Under Wine a
// program started from a terminal has the terminal as its console; one started from a script
// gets one only where Wine can open its window (a display).
bool have_console() {
    HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (console != INVALID_HANDLE_VALUE) {
        CloseHandle(console);
        return true;
    }
    return AllocConsole() != 0 || !qEnvironmentVariableIsEmpty("TELVANA_CONSOLE_REQUIRED");
}

// The console's code page is the user's: the program once set it to UTF-8 for good, and the
// user's cmd window stayed in UTF-8 after it ended.
TEST(ProgramConsole, KeepsTheConsolesCodePage) {
    need_application();
    if (!have_console()) {
        GTEST_SKIP() << "no console to be had";
    }
    const UINT before = GetConsoleOutputCP();
    ASSERT_NE(SetConsoleOutputCP(932), 0);
    QProcess program; // attached to this console, its streams pipes
    program.start(QStringLiteral(TELVANA_CALC_PATH), {QStringLiteral("--help")});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(program.readAllStandardOutput().contains("\xe5\xb8\x82\xe5\x86\x85")) // 市内
        << "redirected, the output is UTF-8 bytes";
    EXPECT_EQ(GetConsoleOutputCP(), 932u);
    SetConsoleOutputCP(before);
}

// Text written to a console arrives as its characters, whatever the console's code page, and
// a file or pipe is not taken for a console.
TEST(ConsoleSink, WritesWideCharactersToTheConsole) {
    if (!have_console()) {
        GTEST_SKIP() << "no console to be had";
    }
    HANDLE screen =
        CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    ASSERT_NE(screen, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(telvana::cli::terminal::is_console(screen));
    const UINT before = GetConsoleOutputCP();
    ASSERT_NE(SetConsoleOutputCP(932), 0);
    {
        telvana::cli::terminal::ConsoleSink sink(screen);
        std::ostream out(&sink);
        out << "30\xef\xbd\x9e"
               "60km ";                          // ～
        out.write("\xe6\xb7", 2);                // 深 begun: its last byte in the next write
        out << "\xb1\xe5\xa4\x9c" << std::flush; // 夜
    }
    EXPECT_EQ(GetConsoleOutputCP(), 932u);
    SetConsoleOutputCP(before);

    wchar_t shown[32] = {};
    DWORD read = 0;
    ASSERT_NE(ReadConsoleOutputCharacterW(screen, shown, 31, COORD{0, 0}, &read), 0);
    std::wstring text(shown, read);
    // A console of a CJK code page may give a full-width character once per cell.
    std::wstring characters;
    for (const wchar_t c : text) {
        if (characters.empty() || characters.back() != c || c < 0x3000) {
            characters.push_back(c);
        }
    }
    EXPECT_EQ(characters.substr(0, 10), std::wstring(L"30\uFF5E60km \u6DF1\u591C"));
    CloseHandle(screen);

    QTemporaryDir dir;
    const std::wstring file = dir.filePath(QStringLiteral("out.txt")).toStdWString();
    HANDLE plain = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(plain, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(telvana::cli::terminal::is_console(plain));
    CloseHandle(plain);
}
#endif

} // namespace
