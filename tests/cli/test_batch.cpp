// Batch mode of telvana-calc: the lines it reads, the answers it writes, and where it stops.

#include "cli/batch.h"
#include "cli/run.h"
#include "cli_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

using namespace telvana;
using namespace telvana::cli;
using cli_test::CaseName;
using cli_test::read_answer;

// ----- single lines -----------------------------------------------------------------------

struct GoodLine {
    const char* name;
    const char* line;
    // Slots left out of the braces are zero-initialised, so `{}` expects all eight plan slots to
    // be 0, and `{15}` expects 15 in slot 0 and 0 in the other seven.
    BatchCase expected;
};

TELVANA_TEST_PRINTS_NAME(GoodLine)

class BatchLineRead : public ::testing::TestWithParam<GoodLine> {};

// The parser's result is one of three alternatives: a BatchCase, a SkipLine or an Error. This
// suite covers the first; BatchLineSkipped and BatchLineRefused cover the other two.
TEST_P(BatchLineRead, GivesTheCase) {
    const GoodLine& c = GetParam();
    const auto parsed = parse_batch_line(c.line);
    // The test has to stop here on a wrong alternative, because std::get below would throw. The
    // failure text is the parser's own message, or "skipped" when the line gave neither a case nor
    // an error.
    ASSERT_TRUE(std::holds_alternative<BatchCase>(parsed))
        << (std::holds_alternative<Error>(parsed) ? std::get<Error>(parsed).message : "skipped");
    const BatchCase& got = std::get<BatchCase>(parsed);
    EXPECT_SAME_DOUBLE(got.minutes, c.expected.minutes);
    EXPECT_EQ(got.u_far, c.expected.u_far);
    EXPECT_EQ(got.u_zone, c.expected.u_zone);
    // The slots follow the three leading fields, so slot n is field n + 4 of the line, counting
    // from 1. In EveryField, 12.5 is field 8 and must land in slot 4.
    for (std::size_t slot = 0; slot < got.plans.size(); ++slot) {
        EXPECT_SAME_DOUBLE(got.plans[slot], c.expected.plans[slot]);
    }
}

// The band fields are judged by value and not by spelling: 1.0 and 2e0 are the whole numbers 1 and
// 2, and -0 ends up as a plain int 0. In NegativeAndExponent the fields after the zone start -5 0
// 0 0 1e2, hence the 100 in slot 4.
INSTANTIATE_TEST_SUITE_P(
    Cli, BatchLineRead,
    ::testing::Values(
        GoodLine{"NoPlan", "3 0 0 0 0 0 0 0 0 0 0", {3, 0, 0, {}}},
        GoodLine{"EveryField",
                 "1.5 1 2 10 2 15 5 12.5 25 10 3",
                 {1.5, 1, 2, {10, 2, 15, 5, 12.5, 25, 10, 3}}},
        GoodLine{"TabsAndRunsOfBlanks", "\t 3\t\t6  2 0 0 0 0 0 0 0 0  \t", {3, 6, 2, {}}},
        GoodLine{"CarriageReturnAtTheEnd", "3 0 1 0 0 0 0 0 0 0 0\r", {3, 0, 1, {}}},
        GoodLine{
            "NegativeAndExponent", "-3 0 0 -5 0 0 0 1e2 0 0 0", {-3, 0, 0, {-5, 0, 0, 0, 100}}},
        GoodLine{"LeadingPeriod", ".5 0 0 0 0 0 0 0 0 0 0", {0.5, 0, 0, {}}},
        // A plus sign, as the human mode takes it.
        GoodLine{"PlusSigns", "+3 +1 0 +15 0 0 0 0 0 0 0", {3, 1, 0, {15}}},
        // Slot values are not checked against the plan table.
        GoodLine{"UncheckedSlotValues",
                 "3 0 0 33.3 7 -1 1e300 0.5 0 0 9",
                 {3, 0, 0, {33.3, 7, -1, 1e300, 0.5, 0, 0, 9}}},
        GoodLine{"WholeBandWithFraction", "3 1.0 2e0 0 0 0 0 0 0 0 0", {3, 1, 2, {}}},
        GoodLine{"NegativeZeroBand", "3 -0 -0 0 0 0 0 0 0 0 0", {3, 0, 0, {}}}),
    CaseName());

struct SkippedLine {
    const char* name;
    const char* line;
};

TELVANA_TEST_PRINTS_NAME(SkippedLine)

class BatchLineSkipped : public ::testing::TestWithParam<SkippedLine> {};

// A line without a case must come back as SkipLine and not as an Error, since an error ends the
// run at that line while a skipped line lets it go on.
TEST_P(BatchLineSkipped, GivesNoCase) {
    EXPECT_TRUE(std::holds_alternative<SkipLine>(parse_batch_line(GetParam().line)));
}

// The mark has to be the first character that is not a blank, and no blank is needed after it:
// CommentedCase would be a complete case without its #. Further along the line a # is an ordinary
// field, as TrailingComment among the refused lines shows.
INSTANTIATE_TEST_SUITE_P(Cli, BatchLineSkipped,
                         ::testing::Values(SkippedLine{"Empty", ""}, SkippedLine{"Blanks", " \t "},
                                           SkippedLine{"CarriageReturn", "\r"},
                                           SkippedLine{"Hash", "#"},
                                           SkippedLine{"Comment", "# minutes far zone plans"},
                                           SkippedLine{"CommentedCase", "#3 0 0 0 0 0 0 0 0 0 0"},
                                           SkippedLine{"IndentedComment", "  # note"}),
                         CaseName());

struct BadLine {
    const char* name;
    const char* line;
    // Compared as a substring, so the rest of the message can be reworded without touching the
    // table.
    const char* message_holds;
};

TELVANA_TEST_PRINTS_NAME(BadLine)

class BatchLineRefused : public ::testing::TestWithParam<BadLine> {};

TEST_P(BatchLineRefused, SaysWhy) {
    const BadLine& c = GetParam();
    const auto parsed = parse_batch_line(c.line);
    ASSERT_TRUE(std::holds_alternative<Error>(parsed));
    const Error& error = std::get<Error>(parsed);
    // Bad input data ends with kExitFailure; kExitUsage is kept for a bad command line, as the
    // chart tests expect.
    EXPECT_EQ(error.status, kExitFailure);
    EXPECT_NE(error.message.find(c.message_holds), std::string::npos) << error.message;
}

// Messages name the field as MINUTES, FAR, ZONE or P0 to P7. In SlotNotFinite "inf" is the sixth
// field, and after the three leading ones that is P2. FAR takes 0 to 6 and ZONE 0 to 2, so 7 and 3
// are the first values past the end. Blanks and tabs separate fields but a vertical tab does not:
// in OtherWhitespace "3\v0" is one field, which leaves 10. TrailingComment has 11 fields plus "#"
// and "note", which makes 13.
INSTANTIATE_TEST_SUITE_P(
    Cli, BatchLineRefused,
    ::testing::Values(BadLine{"TooFewFields", "3 0 0 0 0 0 0 0 0 0", "expected 11 fields"},
                      BadLine{"TooManyFields", "3 0 0 0 0 0 0 0 0 0 0 0", "found 12"},
                      BadLine{"OnlyMinutes", "3", "found 1"},
                      BadLine{"MinutesNotANumber", "abc 0 0 0 0 0 0 0 0 0 0", "MINUTES \"abc\""},
                      BadLine{"MinutesWithComma", "1,5 0 0 0 0 0 0 0 0 0 0", "MINUTES \"1,5\""},
                      BadLine{"MinutesInfinite", "inf 0 0 0 0 0 0 0 0 0 0", "MINUTES \"inf\""},
                      BadLine{"MinutesNaN", "nan 0 0 0 0 0 0 0 0 0 0", "MINUTES \"nan\""},
                      BadLine{"MinutesOutOfRange", "1e400 0 0 0 0 0 0 0 0 0 0",
                              "MINUTES \"1e400\" is too large for a double"},
                      BadLine{"MinutesUnderflow", "1e-400 0 0 0 0 0 0 0 0 0 0",
                              "MINUTES \"1e-400\" is too close to 0 for a double"},
                      BadLine{"SlotNotFinite", "3 0 0 0 0 inf 0 0 0 0 0",
                              "P2 \"inf\" is not a finite number"},
                      BadLine{"TwoSigns", "+-3 0 0 0 0 0 0 0 0 0 0",
                              "MINUTES \"+-3\" is not a number written with a period"},
                      BadLine{"ControlCharactersEscaped", "3\x1b[31m\r 0 0 0 0 0 0 0 0 0 0",
                              "MINUTES \"3\\x1b[31m\\r\" is not a number"},
                      BadLine{"MinutesHex", "0x10 0 0 0 0 0 0 0 0 0 0", "MINUTES \"0x10\""},
                      BadLine{"MinutesFullWidth", "３ 0 0 0 0 0 0 0 0 0 0", "MINUTES"},
                      BadLine{"FarPastTheEnd", "3 7 0 0 0 0 0 0 0 0 0", "FAR \"7\""},
                      BadLine{"FarNegative", "3 -1 0 0 0 0 0 0 0 0 0", "FAR \"-1\""},
                      BadLine{"FarNotWhole", "3 1.5 0 0 0 0 0 0 0 0 0", "FAR \"1.5\""},
                      BadLine{"FarNotANumber", "3 x 0 0 0 0 0 0 0 0 0", "FAR \"x\""},
                      BadLine{"ZonePastTheEnd", "3 0 3 0 0 0 0 0 0 0 0", "ZONE \"3\""},
                      BadLine{"ZoneNotWhole", "3 0 0.5 0 0 0 0 0 0 0 0", "ZONE \"0.5\""},
                      BadLine{"ZoneHuge", "3 0 1e300 0 0 0 0 0 0 0 0", "ZONE"},
                      BadLine{"SlotNaN", "3 0 0 0 0 0 0 nan 0 0 0", "P4 \"nan\""},
                      BadLine{"SlotInfinite", "3 0 0 0 0 0 0 0 0 0 -inf", "P7 \"-inf\""},
                      BadLine{"SlotNotANumber", "3 0 0 ten 0 0 0 0 0 0 0", "P0 \"ten\""},
                      BadLine{"TrailingComment", "3 0 0 0 0 0 0 0 0 0 0 # note", "found 13"},
                      BadLine{"OtherWhitespace", "3\v0 0 0 0 0 0 0 0 0 0", "found 10"}),
    CaseName());

// ----- whole runs -------------------------------------------------------------------------

// An output whose text counts as written only once the stream has been flushed.
class FlushedText : public std::stringbuf {
public:
    // The text as it stood at the latest flush. What was written since then is in str() but not
    // here.
    std::string flushed;

protected:
    // Flushing an ostream ends in this call. It copies the whole text so far, and 0 reports
    // success, so the stream stays good.
    int sync() override {
        flushed = str();
        return 0;
    }
};

// Error output that notes what standard output had flushed when the first message came.
class ErrorWatch : public std::streambuf {
public:
    // Keeps a reference, so the watched buffer must outlive this one.
    explicit ErrorWatch(const FlushedText& out) : out_(out) {}
    std::string text;
    std::string out_at_first_error;

protected:
    // This buffer has no put area, so single characters arrive here and blocks of text in xsputn.
    // Both have to call note(), or a message could begin unnoticed, depending on how it is
    // written.
    int_type overflow(int_type ch) override {
        if (ch != traits_type::eof()) {
            note();
            text += traits_type::to_char_type(ch);
        }
        return ch;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        note();
        text.append(s, static_cast<std::size_t>(n));
        return n;
    }

private:
    // Takes the snapshot on the first call and ignores later ones, so output flushed between two
    // parts of a message does not count.
    void note() {
        if (!noted_) {
            out_at_first_error = out_.flushed;
            noted_ = true;
        }
    }
    const FlushedText& out_;
    // A flag of its own, because an empty snapshot is a valid result: with a bad first line
    // nothing has been flushed when the message comes.
    bool noted_ = false;
};

struct RunResult {
    int status;
    std::string out;         // everything written
    std::string out_flushed; // what was flushed before the first error message
    std::string err;
};

// Runs the whole command on a text. The locale is German, where the decimal separator is a comma,
// so input and answers with periods show that batch mode does not follow the locale.
RunResult run_with_input(const std::string& input) {
    FlushedText out_buffer;
    ErrorWatch err_buffer(out_buffer);
    std::ostream out(&out_buffer);
    std::ostream err(&err_buffer);
    std::istringstream in(input);
    const int status = run({"--batch"}, in, out, err, QLocale(QLocale::German, QLocale::Germany));
    // str() includes text that was never flushed, so `out` and `out_flushed` differ when answers
    // are still waiting in the buffer as the message is written. Without a message `out_flushed`
    // stays empty.
    return {status, out_buffer.str(), err_buffer.out_at_first_error, err_buffer.text};
}

struct EngineCase {
    double minutes;
    int u_far;
    int u_zone;
    PlanRecord plans;
};

std::string line_of(const EngineCase& c) {
    std::ostringstream line;
    // With 17 significant digits a double reads back as the same double: 1.6 is written as
    // 1.6000000000000001. The default of 6 digits would turn 3.0000000012 into 3 and so test
    // another call length.
    line.precision(17);
    line << c.minutes << ' ' << c.u_far << ' ' << c.u_zone;
    for (double code : c.plans) {
        line << ' ' << code;
    }
    return line.str();
}

// Every answer is bit for bit what the engine gives, whatever the locale of the run.
TEST(RunBatch, AnswersAreTheEngineFigures) {
    const std::vector<EngineCase> cases = {
        {3, 0, 0, {}},
        {0, 0, 0, {}},
        {1.6, 1, 0, {}},
        {2.1, 1, 2, {}},
        {-3, 0, 0, {}},
        {3.0000000012, 0, 0, {}},
        {10, 3, 0, {}},
        {3, 1, 0, {0, 0, 15, 5, 0, 0, 0, 0}},
        {3, 1, 0, {0, 0, 0, 0, 12.5, 0, 0, 3}},
        {3, 3, 0, {0, 0, 0, 0, 99, 0, 0, 5}},
        {10.5, 0, 0, {0, 0, 0, 0, 0, 25, 0, 0}},
        {12, 1, 0, {0, 2, 0, 0, 0, 25, 0, 0}},
        {3, 1, 0, {10, 1, 0, 0, 0, 0, 0, 0}},
        {0.1, 0, 0, {0, 0, 0, 0, 0, 0, 10, 0}},
        {7, 0, 2, {40, 1, 25, 3, 99, 25, 10, 4}},
        {5.25, 6, 1, {33.3, 7, -1, 200, 0.5, 0, 0, 9}},
        {0, 2, 0, {0, 0, 200, 0, 0, 0, 0, 0}}, // 0 × a negative factor: −0
    };
    // The comment and the blank line must produce no answer, or every later answer would be
    // matched with the wrong case.
    std::string input = "# a table of cases\n\n";
    for (const EngineCase& c : cases) {
        input += line_of(c) + "\n";
    }
    const RunResult result = run_with_input(input);
    EXPECT_EQ(result.status, kExitOk) << result.err;
    EXPECT_EQ(result.err, "");

    std::istringstream answers(result.out);
    std::string answer;
    for (const EngineCase& c : cases) {
        // Stops at the first missing answer, since the cases after it would have nothing to be
        // compared with.
        ASSERT_TRUE(std::getline(answers, answer)) << "no answer for " << line_of(c);
        const std::vector<double> figures = read_answer(answer);
        ASSERT_EQ(figures.size(), 6u) << answer;
        const Charge expected = cli_test::engine_charge(c.minutes, c.u_far, c.u_zone, c.plans);
        for (std::size_t comp = 0; comp < 6; ++comp) {
            EXPECT_SAME_DOUBLE(figures[comp], expected[comp]) << line_of(c) << ", comp " << comp;
        }
    }
    // One more read has to fail: the run gives exactly one answer per case.
    EXPECT_FALSE(std::getline(answers, answer)) << "extra answer " << answer;
}

struct InputCase {
    const char* name;
    std::string input;
    int status;
    std::string out;       // the whole output, and what was flushed before any message
    const char* err_holds; // empty for no message at all
};

TELVANA_TEST_PRINTS_NAME(InputCase)

class RunBatchInput : public ::testing::TestWithParam<InputCase> {};

TEST_P(RunBatchInput, AnswersUpToTheFirstBadLine) {
    const InputCase& c = GetParam();
    const RunResult result = run_with_input(c.input);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, c.out);
    // The pointer is turned into a string to compare its contents; comparing it with "" directly
    // would compare addresses.
    if (std::string(c.err_holds).empty()) {
        EXPECT_EQ(result.err, "");
        return;
    }
    // The answers before the bad line must already be flushed when the message starts, so that
    // they come first when both streams go to the same place.
    EXPECT_EQ(result.out_flushed, c.out) << "answers not flushed before the message";
    // Searching backwards from position 0 can match at the very start alone, so this tests for a
    // prefix.
    EXPECT_EQ(result.err.rfind("telvana-calc: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find(c.err_holds), std::string::npos) << result.err;
    EXPECT_EQ(result.err.back(), '\n');
}

const std::string kCase = "3 0 0 0 0 0 0 0 0 0 0";
const std::string kAnswer = "10 20 20 20 9 19.8\n";
const std::string kOtherCase = "1.6 1 0 0 0 0 0 0 0 0 0";
// 1.6 minutes are 96 seconds, just past the 90 at which a second unit begins in this band, so NTT
// charges 20 yen and not 10.
const std::string kOtherAnswer = "20 20 20 20 14.4 10.56\n";

INSTANTIATE_TEST_SUITE_P(
    Cli, RunBatchInput,
    ::testing::Values(
        InputCase{"EmptyInput", "", kExitOk, "", ""},
        InputCase{"OnlyCommentsAndBlanks", "# nothing\n\n   \n#\n", kExitOk, "", ""},
        InputCase{"LastLineWithoutNewline", kCase + "\n" + kOtherCase, kExitOk,
                  kAnswer + kOtherAnswer, ""},
        InputCase{"WindowsLineEnds", kCase + "\r\n\r\n# c\r\n" + kOtherCase + "\r\n", kExitOk,
                  kAnswer + kOtherAnswer, ""},
        // Line numbers count every line, blank and comment lines too.
        InputCase{"BadLineAfterComments", kCase + "\n\n# note\n3 0 0\n" + kOtherCase + "\n",
                  kExitFailure, kAnswer, "line 4: expected 11 fields"},
        InputCase{"BadFirstLine", "x 0 0 0 0 0 0 0 0 0 0\n" + kCase + "\n", kExitFailure, "",
                  "line 1: MINUTES \"x\""},
        InputCase{"BadBandLaterOn", kCase + "\n" + kOtherCase + "\n3 0 5 0 0 0 0 0 0 0 0\n",
                  kExitFailure, kAnswer + kOtherAnswer, "line 3: ZONE \"5\""},
        InputCase{"OverflowingMinutes", kCase + "\n1e307 0 0 0 0 0 0 0 0 0 0\n" + kCase + "\n",
                  kExitFailure, kAnswer, "line 2: a charge is out of range"},
        // A byte-order mark at the very start is skipped, even before a comment; elsewhere it is
        // part of the line.
        InputCase{"ByteOrderMarkFirst", "\xEF\xBB\xBF# c\n" + kCase + "\n", kExitOk, kAnswer, ""},
        InputCase{"ByteOrderMarkBeforeACase", "\xEF\xBB\xBF" + kCase + "\n", kExitOk, kAnswer, ""},
        InputCase{"ByteOrderMarkLater", kCase + "\n\xEF\xBB\xBF" + kCase + "\n", kExitFailure,
                  kAnswer, "line 2: MINUTES \"\\ufeff3\""},
        // A line longer than the limit is a bad line; one just within it is read.
        InputCase{"LineTooLong", kCase + "\n" + kCase + std::string(4097, ' ') + "\n" + kCase,
                  kExitFailure, kAnswer, "line 2: longer than 4096 bytes"},
        InputCase{"LineAtTheLimitWithCrlf",
                  kCase + std::string(4096 - kCase.size(), ' ') + "\r\n" + kCase, kExitOk,
                  kAnswer + kAnswer, ""},
        InputCase{"EndlessLineWithoutLineFeed", kCase + "\n" + std::string(1 << 20, '7'),
                  kExitFailure, kAnswer, "line 2: longer than 4096 bytes"},
        // The bad field is cut in the message.
        InputCase{
            "HugeFieldCut", std::string(4000, '9') + "x 0 0 0 0 0 0 0 0 0 0\n", kExitFailure, "",
            "MINUTES "
            "\"99999999999999999999999999999999999999999999999999999999999999999999999999999999…\" "
            "is not a number"},
        InputCase{"OverflowingSlotValue", kOtherCase + "\n1e300 1 0 1e308 0 0 0 0 0 0 0\n",
                  kExitFailure, kOtherAnswer, "line 2: a charge is out of range"}),
    CaseName());

using cli_test::Trickle;

// Lines that straddle the reader's blocks and the pieces the input comes in are read whole.
TEST(RunBatch, LinesAcrossBlocksAndPieces) {
    std::string input;
    std::string expected;
    // Each pair of lines takes 49 bytes, 26 for the even one and 23 for the odd one, so the input
    // is 294,000 bytes long and line starts keep shifting against any block size that is a power
    // of two. Mixing both line ends also puts \r and \n into different pieces.
    for (int i = 0; i < 12000; ++i) {
        input += i % 2 ? kCase + "\r\n" : "  " + kOtherCase + "\n";
        expected += i % 2 ? kAnswer : kOtherAnswer;
    }
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{100000}}) {
        Trickle source(input, piece);
        std::istream in(&source);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(run_batch(in, out, err), kExitOk) << err.str();
        // A plain comparison, so that a failure does not print two texts of 12,000 lines.
        EXPECT_TRUE(out.str() == expected) << "pieces of " << piece;
    }
}

TEST(RunBatch, FailedOutputIsReported) {
    // A stream without a buffer is bad from the start, so every write to it fails. The input is
    // good, which leaves the output as the one possible cause of the failure status.
    std::ostream out(nullptr);
    std::ostringstream err;
    std::istringstream in(kCase + "\n" + kCase + "\n");
    EXPECT_EQ(run_batch(in, out, err), kExitFailure);
    EXPECT_NE(err.str().find("cannot write standard output"), std::string::npos) << err.str();
}

} // namespace
