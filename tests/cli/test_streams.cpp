// telvana-calc's standard streams carry bytes as they are on every system: on Windows the C
// runtime's text mode would write each \n as \r\n (CSV lines ending in \r\r\n) and end the input
// at a byte 0x1A. The program is run as a child process, as a script or spreadsheet runs it.

#include "cli_test_support.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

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

TEST_P(ProgramStreams, CarryTheBytesAsTheyAre) {
    static int argc = 1;
    static char name[] = "cli_stream_tests";
    static char* argv[] = {name, nullptr};
    static const QCoreApplication app(argc, argv); // QProcess wants one
    const StreamCase& c = GetParam();

    QStringList args;
    for (const char* arg : c.args) {
        args << QString::fromUtf8(arg);
    }
    QProcess program;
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
        StreamCase{"BatchAnswersEndInLf", {"--batch"}, kThreeMinutes + kThreeMinutes, 0,
                   kThreeMinutesAnswer + kThreeMinutesAnswer, ""},
        StreamCase{"BatchReadsCrLfInput", {"--batch"}, "3 0 0 0 0 0 0 0 0 0 0\r\n", 0,
                   kThreeMinutesAnswer, ""},
        // Text mode took the byte for the end of the input and exited 0.
        StreamCase{"BatchByte1AIsABadLineNotTheEnd",
                   {"--batch"},
                   kThreeMinutes + "\x1a\n" + kThreeMinutes,
                   1,
                   kThreeMinutesAnswer,
                   "line 2"},
        StreamCase{"UsageErrorEndsInLf", {"--no-such-option"}, "", 2, "", "more information.\n"}),
    CaseName());

} // namespace
