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

} // namespace
