// --range and --log of telvana-calc: the call lengths a range gives, its table and CSV, and the
// totals of a log against the engine's own figures summed directly.

#include "cli/cli_text.h"
#include "cli/log_reader.h"
#include "cli/log_totals.h"
#include "cli/range.h"
#include "cli/run.h"
#include "cli_test_support.h"

#include "engine/exact_sum.h"
#include "engine/plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace telvana;
using namespace telvana::cli;
using cli_test::CaseName;

// The two locales differ in the decimal sign: 0.5 is "0.5" in C and "0,5" in German. Tests that
// run under the German one show which parts of the program follow the locale (the range argument,
// the text tables) and which do not (the CSV, the log's own numbers).
const QLocale kC(QLocale::C);
const QLocale kGerman(QLocale::German, QLocale::Germany);

// Eight columns: the call length, six carriers, the cheapest. The carriers stand in the order of
// the engine's comp index, so the tests read the charge of comp from row[comp + 1] and the
// cheapest names from row[7]. The blank in the 001 name is the wide U+3000, which a plain space
// would not match.
const char* const kRangeHeader =
    "利用時間,NTT,0088 日本テレコム,0077 DDI,0070 テレウェイ,0081 東京電話,001\u3000KDD,最安";

using cli_test::csv_rows;
using cli_test::Ran;
using cli_test::run_args;

// ----- the call lengths of a range --------------------------------------------------------

struct RangeCase {
    // The name becomes the suffix of the generated test's name, so it has to be unique within its
    // list and made of letters and digits.
    const char* name;
    const char* text;
    QLocale locale;
    // Filled in the order from, to, step, count.
    Range expected; // count, and the last point equal to TO exactly or not
    // Given as the expression the code would compute where TO is not reached: 3 * 0.3 is
    // 0.8999999999999999, not 0.9, and the comparison is meant to notice that difference.
    double last;
};

TELVANA_TEST_PRINTS_NAME(RangeCase)

class RangeRead : public ::testing::TestWithParam<RangeCase> {};

// Every point is FROM + i × STEP computed from i, but the last is TO when it counts as TO.
TEST_P(RangeRead, GivesTheCallLengths) {
    const RangeCase& c = GetParam();
    const Outcome<Range> parsed = parse_range(c.text, c.locale);
    // The outcome holds either a Range or an error. Stopping here keeps std::get below from
    // throwing and hiding the parse error.
    ASSERT_TRUE(cli_test::Holds(parsed));
    const Range& range = std::get<Range>(parsed);
    EXPECT_SAME_DOUBLE(range.from, c.expected.from);
    EXPECT_SAME_DOUBLE(range.to, c.expected.to);
    EXPECT_SAME_DOUBLE(range.step, c.expected.step);
    // Must stop the test when it fails, since the count bounds the loop and gives the index of the
    // last point.
    ASSERT_EQ(range.count, c.expected.count);
    // Written as i + 1 < count because count is unsigned: count - 1 would wrap to a huge number
    // for an empty range. The last point is left out here since it may be TO itself and not the
    // computed sum; it is compared with c.last after the loop.
    for (std::size_t i = 0; i + 1 < range.count; ++i) {
        EXPECT_SAME_DOUBLE(range_point(range, i), range.from + static_cast<double>(i) * range.step)
            << "i = " << i;
    }
    EXPECT_SAME_DOUBLE(range_point(range, range.count - 1), c.last);
}

// The count is the number of whole steps plus one: "-1.5:1:0.5" spans 2.5, which is 5 steps and 6
// rows, while "0:1:0.3" stops after 3 steps with 4 rows. Near 1e17 neighbouring doubles are 16
// apart, so 1e17 + 1 is 1e17 again and a loop that adds STEP would stand still; 32 / 1 + 1 still
// gives 33. In the last case TO − FROM is 2e308, which is infinite as a double.
INSTANTIATE_TEST_SUITE_P(
    Cli, RangeRead,
    ::testing::Values(
        RangeCase{"HalfMinutes", "0:10:0.5", kC, {0, 10, 0.5, 21}, 10},
        // 0 + 99 × 0.1 is 9.9, and 100 × 0.1 lands on 10 within the tolerance.
        RangeCase{"TenthsEndAtTen", "0:10:0.1", kC, {0, 10, 0.1, 101}, 10},
        // 0.7 + 3 × 0.1 is 1.0000000000000002 rather than 1: it counts as TO and is TO.
        RangeCase{"LastWithinTheToleranceIsTo", "0.7:1:0.1", kC, {0.7, 1, 0.1, 4}, 1},
        RangeCase{"ToNotOnAStep", "0:1:0.3", kC, {0, 1, 0.3, 4}, 3 * 0.3},
        RangeCase{"FromEqualsTo", "2.5:2.5:1", kC, {2.5, 2.5, 1, 1}, 2.5},
        RangeCase{"NegativeFrom", "-1.5:1:0.5", kC, {-1.5, 1, 0.5, 6}, 1},
        RangeCase{"FullWidth", "０：１０：０．５", kC, {0, 10, 0.5, 21}, 10},
        RangeCase{"CommaLocale", "0:1,5:0,5", kGerman, {0, 1.5, 0.5, 4}, 1.5},
        // STEP is lost in the size of FROM: 33 rows, not an endless run of equal sums.
        RangeCase{
            "StepLostInFrom", "1e17:100000000000000032:1", kC, {1e17, 1e17 + 32, 1, 33}, 1e17 + 32},
        RangeCase{"AMillionRows", "1:1000000:1", kC, {1, 1e6, 1, 1'000'000}, 1e6},
        // TO − FROM passes the largest double; the three rows are counted all the same.
        RangeCase{"SpanBeyondTheLargestDouble",
                  "-1e308:1e308:1e308",
                  kC,
                  {-1e308, 1e308, 1e308, 3},
                  1e308}),
    CaseName());

// Repeated addition would drift: the points are not sums of steps.
TEST(RangeRead, PointsAreNotRunningSums) {
    const Range range = std::get<Range>(parse_range("0:10:0.1", kC));
    double sum = 0;
    bool drifted = false;
    // At step i the sum holds i additions, so it is compared before the next one is added. After
    // ten additions it is 0.9999999999999999, while 10 × 0.1 is exactly 1. The bits are compared
    // because the difference lies in the last place.
    for (std::size_t i = 0; i + 1 < range.count; ++i) {
        drifted = drifted || cli_test::bits(sum) != cli_test::bits(range_point(range, i));
        sum += range.step;
    }
    // Guards the test itself: if both ways agreed for this range, the loop could not tell a
    // running sum from a product.
    EXPECT_TRUE(drifted) << "the case shows nothing";
    EXPECT_SAME_DOUBLE(range_point(range, 30), 30 * 0.1);
}

struct RangeRefusal {
    const char* name;
    const char* text;
    // A part of the message, searched for anywhere in standard error, so the words around it may
    // change without breaking the case.
    const char* message_holds;
};

TELVANA_TEST_PRINTS_NAME(RangeRefusal)

class RangeRefused : public ::testing::TestWithParam<RangeRefusal> {};

// Refused with the cause, exit status 2, nothing on standard output.
TEST_P(RangeRefused, IsAUsageErrorNamingTheProblem) {
    const RangeRefusal& c = GetParam();
    // Goes through the whole program and not just parse_range, because some of these ranges parse
    // well and fail later, when their charges are computed. "-1e308:1e308:1e308" is one: RangeRead
    // above accepts it as three rows.
    const Ran ran = run_args({"--range", c.text});
    EXPECT_EQ(ran.status, kExitUsage);
    // Holds for the failures in the charges too, so no header or earlier row may have been written
    // by the time a row turns out to be impossible.
    EXPECT_EQ(ran.out, "");
    EXPECT_NE(ran.err.find(c.message_holds), std::string::npos) << ran.err;
}

// The limit on rows is tested from both sides: "1:1000000:1" above has exactly 1000000 rows and
// passes, "0:1000000:1" has one more and is refused. 1e-400 would round to 0 as a double, yet it
// gets its own message and not the one for STEP 0, because the user did not write 0.
INSTANTIATE_TEST_SUITE_P(
    Cli, RangeRefused,
    ::testing::Values(
        RangeRefusal{"StepZero", "0:10:0", "STEP must be above 0, not 0"},
        RangeRefusal{"StepNegative", "0:10:-1", "STEP must be above 0, not -1"},
        RangeRefusal{"FromAboveTo", "5:1:1", "FROM (5) is above TO (1)"},
        RangeRefusal{"FromNotANumber", "x:1:1", "FROM \"x\" is not a number"},
        RangeRefusal{"ToInfinite", "0:inf:1", "TO \"inf\" is not a finite number"},
        RangeRefusal{"StepTooLarge", "0:1:1e400", "STEP \"1e400\" is too large"},
        RangeRefusal{"StepTooSmall", "0:1:1e-400", "STEP \"1e-400\" is too close to 0"},
        RangeRefusal{"OneRowTooMany", "0:1000000:1", "more than 1000000 rows"},
        RangeRefusal{"SpanBeyondDoubles", "-1e308:1e308:1", "more than 1000000 rows"},
        RangeRefusal{"TwoParts", "0:10", "is not FROM:TO:STEP"},
        RangeRefusal{"FourParts", "0:10:1:1", "is not FROM:TO:STEP"},
        RangeRefusal{"ChargesOverflow", "1e307:1e307:1", "a charge is out of range"},
        // Three rows, not "more than 1000000": the real cause is the charges.
        RangeRefusal{"HugeSpanOfThreeRows", "-1e308:1e308:1e308",
                     "a charge is out of range at -1E+308 minutes"},
        RangeRefusal{"InvalidUtf8Escaped", "\xff:1:1", "FROM \"\\xff\" is not a number"}),
    CaseName());

// ----- the range's output -----------------------------------------------------------------

// Each CSV row: the minutes, the six charges by the main window's rule with a period, the
// cheapest carriers; the locale does not change the CSV.
TEST(RangeCsv, RowsAreTheEngineFigures) {
    // Indexed by plan number, so it has to agree with the --plan arguments below: 2=15, 3=5,
    // 4=12.5, 7=3 and the other entries 0. The step is written with the German comma and plan 4
    // with a period in the same command, and both have to be read as decimals.
    const PlanRecord plans = {0, 0, 15, 5, 12.5, 0, 0, 3};
    const Ran ran = run_args({"--range", "0:10:0,5", "--distance", "隣接～20km", "--plan", "2=15",
                              "--plan", "3=5", "--plan", "4=12.5", "--plan", "7=3", "--csv"},
                             "", kGerman);
    ASSERT_EQ(ran.status, kExitOk) << ran.err;
    EXPECT_EQ(ran.err, "");
    const std::vector<std::vector<std::string>> rows = csv_rows(ran.out);
    // Twenty steps of 0.5 from 0 to 10 are 21 rows, and the header makes 22.
    ASSERT_EQ(rows.size(), 22u);
    EXPECT_EQ(ran.out.substr(0, ran.out.find("\r\n")), kRangeHeader);
    // Set when a row names more than one carrier. Without such a row the " / " between names would
    // go untested, so the test fails at its end if none occurred.
    bool tie_seen = false;
    for (std::size_t i = 0; i < 21; ++i) {
        const std::vector<std::string>& row = rows[i + 1];
        ASSERT_EQ(row.size(), 8u) << i;
        // Multiples of 0.5 are exact in binary, so this is the same double whether it comes from i
        // × STEP or from reading the printed text. RangeRows covers steps where the two differ.
        const double minutes = 0.5 * static_cast<double>(i);
        EXPECT_EQ(row[0], detail::figure_text(minutes));
        // Band 1 is the "隣接～20km" of the command line, and 0 is the time band used when the
        // command names none.
        const Charge charge = cli_test::engine_charge(minutes, 1, 0, plans);
        for (std::size_t comp = 0; comp < 6; ++comp) {
            EXPECT_EQ(row[comp + 1], detail::figure_text(charge[comp])) << minutes << " " << comp;
        }
        // A tie means equal doubles, not equal printed text: two charges that differ only in the
        // last bit do not share the column. The names follow in comp order.
        const double lowest = *std::min_element(charge.begin(), charge.end());
        std::string names;
        for (std::size_t comp = 0; comp < 6; ++comp) {
            if (charge[comp] == lowest) {
                names += (names.empty() ? "" : " / ") + carrier_name(comp);
            }
        }
        tie_seen = tie_seen || names.find(" / ") != std::string::npos;
        EXPECT_EQ(row[7], names) << minutes;
    }
    EXPECT_TRUE(tie_seen) << "no tie in the cheapest column";
}

struct RowCase {
    const char* name;
    // The first two entries must be --range and its value: the test drops them and hands the rest
    // to the single calls. A case that puts another option first would send the wrong arguments
    // there.
    std::vector<std::string> args; // a range whose FROM + i × STEP is not its printed decimal
};

TELVANA_TEST_PRINTS_NAME(RowCase)

class RangeRows : public ::testing::TestWithParam<RowCase> {};

// The human mode's line of one carrier: its figure and whether it is marked the cheapest.
struct Shown {
    std::string figure;
    bool cheapest;
};

// Runs one call in the human mode and takes its output apart, one Shown for each line. The checks
// are EXPECT and not ASSERT because a function that returns a value cannot use gtest's fatal form;
// the caller asserts the number of lines instead.
std::vector<Shown> single_call(const std::string& minutes, const std::vector<std::string>& more) {
    std::vector<std::string> args = {minutes};
    args.insert(args.end(), more.begin(), more.end());
    const Ran ran = run_args(args);
    EXPECT_EQ(ran.status, kExitOk) << ran.err;
    std::vector<Shown> lines;
    std::istringstream text(ran.out);
    for (std::string line; std::getline(text, line);) {
        // The mark is two spaces and two characters of three UTF-8 bytes each, hence the 8 bytes.
        // It is cut off before the figure is taken, since the figure is then the last word of the
        // line.
        const bool cheapest = line.size() > 8 && line.substr(line.size() - 8) == "  最安";
        if (cheapest) {
            line.resize(line.size() - 8);
        }
        // Searched from the end because carrier names contain spaces themselves. For a line such
        // as "0077 DDI  7.5" this leaves "7.5".
        lines.push_back({line.substr(line.rfind(' ') + 1), cheapest});
    }
    return lines;
}

// Every row gives exactly what a single call of the length it shows gives: its charges, and its
// cheapest carriers.
TEST_P(RangeRows, AreTheSingleCallsOfTheirOwnText) {
    const RowCase& c = GetParam();
    std::vector<std::string> args = c.args;
    args.push_back("--csv");
    const Ran ran = run_args(args);
    ASSERT_EQ(ran.status, kExitOk) << ran.err;
    const std::vector<std::vector<std::string>> rows = csv_rows(ran.out);
    // The header and at least two rows; with an empty table the loop below would pass without
    // comparing anything.
    ASSERT_GT(rows.size(), 2u);
    // The distance and plan options without --range and its value, so that the single calls run
    // under the same conditions as the table.
    const std::vector<std::string> bands(c.args.begin() + 2, c.args.end());
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const std::vector<std::string>& row = rows[i];
        // The row's printed length goes back in as the argument. A row printed as 1.5 but charged
        // for 1.5000000000000002 minutes would differ from the single call whenever a price step
        // lies at 1.5.
        const std::vector<Shown> single = single_call(row[0], bands);
        // Also keeps single[comp] in bounds below.
        ASSERT_EQ(single.size(), 6u);
        std::string cheapest;
        for (std::size_t comp = 0; comp < 6; ++comp) {
            // Compared as text, so the charge and the way it is rounded for display both have to
            // agree between the two modes.
            EXPECT_EQ(row[comp + 1], single[comp].figure) << row[0] << " min, comp " << comp;
            if (single[comp].cheapest) {
                cheapest += (cheapest.empty() ? "" : " / ") + carrier_name(comp);
            }
        }
        EXPECT_EQ(row[7], cheapest) << row[0] << " min";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cli, RangeRows,
    ::testing::Values(
        // 0.1 + 14 × 0.1 is 1.5000000000000002, past 90 s, where 東京電話's lower price starts.
        RowCase{"TenthsAdjacentPlan",
                {"--range", "0.1:3:0.1", "--distance", "隣接～20km", "--plan", "だんぜん昼割"}},
        RowCase{"TwentiethsAdjacent", {"--range", "0.05:3:0.05", "--distance", "1"}}),
    CaseName());

// The text form computes its rows the same way.
TEST(RangeText, RowsAreTheirPrintedLengths) {
    const Ran ran =
        run_args({"--range", "0.1:3:0.1", "--distance", "隣接～20km", "--plan", "だんぜん昼割"});
    ASSERT_EQ(ran.status, kExitOk) << ran.err;
    // The leading and the closing \n tie the match to one whole line, so the 9 under 0081 and the
    // cheapest carrier at the end belong to the row of 1.5 minutes. The length 1.5 is the
    // fifteenth point, the one whose sum is 1.5000000000000002.
    EXPECT_NE(ran.out.find("\n     1.5   10                 10       7.5               10       "
                           "       9       9.9  0077 DDI\n"),
              std::string::npos)
        << ran.out;
}

TEST(RangeCsv, ByteOrderMarkOnlyWhenAsked) {
    const Ran plain = run_args({"--range", "0:1:1", "--csv"});
    const Ran marked = run_args({"--range", "0:1:1", "--csv", "--bom"});
    // rfind with position 0 tests for a prefix: it can match at the start only, so 0 means the
    // output begins with the header and has no mark before it. The next line then asks for the
    // mark and the same bytes after it, so --bom may change nothing else.
    EXPECT_EQ(plain.out.rfind(kRangeHeader, 0), 0u);
    EXPECT_EQ(marked.out, "\xEF\xBB\xBF" + plain.out);
}

// Aligned columns in the locale: the figures at the right edge of their column, under the
// carriers' names, then the cheapest carriers.
TEST(RangeText, LooksLikeThis) {
    // The first row is the tie: five carriers charge 0 for a call of 0 minutes and 001 charges 5.
    // The figures line up by display width, in which a Japanese character takes two columns, so
    // the spaces before them do not match the character counts of the names above.
    const Ran ran = run_args({"--range", "0:1,5:0,5", "--distance", "1"}, "", kGerman);
    EXPECT_EQ(ran.status, kExitOk) << ran.err;
    EXPECT_EQ(ran.out,
              "利用時間  NTT  0088 日本テレコム  0077 DDI  0070 テレウェイ  0081 東京電話  "
              "001\u3000KDD  最安\n"
              "       0    0                  0         0                0              0         "
              "5  NTT / 0088 日本テレコム / 0077 DDI / 0070 テレウェイ / 0081 東京電話\n"
              "     0,5   10                 10        10               10              9         "
              "5  001\u3000KDD\n"
              "       1   10                 10        10               10              9       "
              "6,6  001\u3000KDD\n"
              "     1,5   10                 10        10               10              9       "
              "9,9  0081 東京電話\n");
}

// The rows of the wide table for the same range, in the C locale. A legend gives the full names
// once, then the columns and the cheapest list use the leading code of each name, and ties are
// joined by "/" without spaces to save width.
const char* const kCompactTable =
    "NTT, 0088 日本テレコム, 0077 DDI, 0070 テレウェイ, 0081 東京電話, 001\u3000KDD\n"
    "利用時間  NTT  0088  0077  0070  0081  001  最安\n"
    "       0    0     0     0     0     0    5  NTT/0088/0077/0070/0081\n"
    "     0.5   10    10    10    10     9    5  001\n"
    "       1   10    10    10    10     9  6.6  001\n"
    "     1.5   10    10    10    10     9  9.9  0081\n";

struct TerminalCase {
    const char* name;
    bool terminal;
    // 0 stands for a terminal whose width could not be found; it gets the wide table, not a table
    // squeezed into nothing.
    int columns;
    bool compact;
};

TELVANA_TEST_PRINTS_NAME(TerminalCase)

class RangeInATerminal : public ::testing::TestWithParam<TerminalCase> {};

// The wide table's tie row takes 154 columns: a narrower terminal gets the compact form, whose
// every line fits; a wide terminal, a file and a pipe get the wide one.
TEST_P(RangeInATerminal, FitsItsWidth) {
    const TerminalCase& c = GetParam();
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    // Calls run directly because the terminal flag and the width are arguments of it. The
    // reference for the wide form is the plain run_args output below.
    ASSERT_EQ(run({"--range", "0:1.5:0.5", "--distance", "1"}, in, out, err, kC, c.terminal, {},
                  c.columns),
              kExitOk)
        << err.str();
    const Ran wide = run_args({"--range", "0:1.5:0.5", "--distance", "1"});
    if (!c.compact) {
        EXPECT_EQ(out.str(), wide.out);
        return;
    }
    // The exact text is fixed for 80 columns only. The legend of kCompactTable takes 74 columns,
    // so at 70 the output has to differ from it, and there the test asks just that every line
    // fits.
    if (c.columns == 80) {
        EXPECT_EQ(out.str(), kCompactTable);
    }
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        // Measured in display columns: in bytes the Japanese names would count three for each
        // character that takes two columns.
        EXPECT_LE(display_width(line), c.columns) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, RangeInATerminal,
                         ::testing::Values(TerminalCase{"EightyColumns", true, 80, true},
                                           TerminalCase{"SeventyColumns", true, 70, true},
                                           TerminalCase{"WideTerminal", true, 200, false},
                                           TerminalCase{"WidthUnknown", true, 0, false},
                                           TerminalCase{"FileOrPipe", false, 80, false}),
                         CaseName());

// ----- log lines --------------------------------------------------------------------------

struct LogLineCase {
    const char* name;
    const char* line;
    // Whether the line may still be a header. It matters for lines that are not calls; a line that
    // reads as a call has to give the same call either way, which is why several cases set it.
    bool first;
    LogCall expected;
};

TELVANA_TEST_PRINTS_NAME(LogLineCase)

class LogLineRead : public ::testing::TestWithParam<LogLineCase> {};

// The parser has three results, a call, a line to skip or an error. The failure message tells the
// last two apart, because std::get would only throw without saying which one came.
TEST_P(LogLineRead, GivesTheCall) {
    const LogLineCase& c = GetParam();
    const auto parsed = parse_log_line(c.line, c.first);
    ASSERT_TRUE(std::holds_alternative<LogCall>(parsed))
        << (std::holds_alternative<Error>(parsed) ? std::get<Error>(parsed).message : "skipped");
    const LogCall& call = std::get<LogCall>(parsed);
    EXPECT_SAME_DOUBLE(call.minutes, c.expected.minutes);
    EXPECT_EQ(call.u_far, c.expected.u_far);
    EXPECT_EQ(call.u_zone, c.expected.u_zone);
}

// Distance and time are read as an index or as a band name, so "170km～" is 6 and "深夜" is 2. Fields
// end at a comma or a tab, and what follows the third is dropped unread, so the comma inside the
// quoted note does no harm. Full-width digits, signs and several look-alikes of ～ are accepted;
// negative minutes are passed on as they are.
INSTANTIATE_TEST_SUITE_P(
    Cli, LogLineRead,
    ::testing::Values(LogLineCase{"Positions", "3,0,0", true, {3, 0, 0}},
                      LogLineCase{
                          "NamesWithBlanks", "  1.6 , 隣接～20km , 深夜 ", false, {1.6, 1, 2}},
                      LogLineCase{"Tabs", "12.5\t6\t1", false, {12.5, 6, 1}},
                      LogLineCase{"ExtraFieldsIgnored",
                                  "3,170km～,土日夜間,2000-04-11,03-1234-5678,\"a, note\"",
                                  false,
                                  {3, 6, 1}},
                      LogLineCase{"FullWidthForms", "2,隣接~20km,１", false, {2, 1, 1}},
                      LogLineCase{"CarriageReturn", "2,1,2\r", false, {2, 1, 2}},
                      LogLineCase{"PlusSign", "+2,0,0", false, {2, 0, 0}},
                      // As a Japanese input method types them; on the first line, too.
                      LogLineCase{"FullWidthDigitsFirst", "１２,市内,平日昼間", true, {12, 0, 0}},
                      LogLineCase{"FullWidthSignAndPeriod", "－１．５,1,2", false, {-1.5, 1, 2}},
                      // ～ and km as the input methods of other systems type them.
                      LogLineCase{"WaveDash", "3,隣接〜20km,平日昼間", false, {3, 1, 0}},
                      LogLineCase{"WaveDashFirst", "3,170km〜,深夜", true, {3, 6, 2}},
                      LogLineCase{"TildeOperatorFullWidthKm", "3,60∼100ｋｍ,1", false, {3, 4, 1}},
                      LogLineCase{"SquareKm", "3,２０〜３０㎞,0", false, {3, 2, 0}}),
    CaseName());

struct LogSkipCase {
    const char* name;
    const char* line;
    bool first;
};

TELVANA_TEST_PRINTS_NAME(LogSkipCase)

class LogLineSkipped : public ::testing::TestWithParam<LogSkipCase> {};

// The same kind of text can be skipped or refused depending on first: "minutes" is skipped as a
// header here, while "minutes,distance,time" after a call is an error in LogLineRefused. Blank
// lines and comments are skipped at any place, and a # may have blanks before it.
TEST_P(LogLineSkipped, GivesNoCall) {
    EXPECT_TRUE(
        std::holds_alternative<SkipLine>(parse_log_line(GetParam().line, GetParam().first)));
}

INSTANTIATE_TEST_SUITE_P(Cli, LogLineSkipped,
                         ::testing::Values(LogSkipCase{"Empty", "", false},
                                           LogSkipCase{"Blanks", " \t\r", false},
                                           LogSkipCase{"Comment", "  # 2000-04", false},
                                           LogSkipCase{"Header", "分,距離,時間帯,日付", true},
                                           LogSkipCase{"HeaderOfOneField", "minutes", true}),
                         CaseName());

struct LogBadCase {
    const char* name;
    const char* line;
    bool first;
    const char* message_holds;
};

TELVANA_TEST_PRINTS_NAME(LogBadCase)

class LogLineRefused : public ::testing::TestWithParam<LogBadCase> {};

// A bad line carries the status kExitFailure, unlike a bad --range, which is kExitUsage: the
// command was right and its data was not.
TEST_P(LogLineRefused, SaysWhy) {
    const LogBadCase& c = GetParam();
    const auto parsed = parse_log_line(c.line, c.first);
    ASSERT_TRUE(std::holds_alternative<Error>(parsed));
    EXPECT_EQ(std::get<Error>(parsed).status, kExitFailure);
    EXPECT_NE(std::get<Error>(parsed).message.find(c.message_holds), std::string::npos)
        << std::get<Error>(parsed).message;
}

// A line on which MINUTES is a number or "inf" is no header even when it comes first, so "3,0" and
// "inf,0,0" are errors there. The full-width comma in "1，5,0,0" does not separate fields, so
// MINUTES is the whole "1，5". Where a name fails on a single foreign character, the message gives
// its code point, as 問 (U+554F) looks much like 間; control bytes are escaped so that they cannot
// act on the terminal.
INSTANTIATE_TEST_SUITE_P(
    Cli, LogLineRefused,
    ::testing::Values(
        LogBadCase{"HeaderAfterACall", "minutes,distance,time", false,
                   "MINUTES \"minutes\" is not a number written with a period"},
        LogBadCase{"TooFewFields", "3,0", true,
                   "expected 3 fields (MINUTES,DISTANCE,TIME), found 2"},
        LogBadCase{"OnlyMinutes", "3", false, "found 1"},
        LogBadCase{"NotFiniteOnTheFirstLine", "inf,0,0", true, "\"inf\" is not a finite number"},
        LogBadCase{"TooLarge", "1e400,0,0", false, "\"1e400\" is too large"},
        LogBadCase{"DecimalComma", "1，5,0,0", false, "\"1，5\" is not a number"},
        LogBadCase{"UnknownDistance", "3,7,0", false, "DISTANCE \"7\" is not a distance band"},
        LogBadCase{"EmptyDistance", "3,,0", false, "DISTANCE \"\" is not a distance band"},
        LogBadCase{"UnknownTime", "3,0,朝", false, "TIME \"朝\" is not a time band"},
        LogBadCase{"EscapedInTheMessage", "3,0,\x1b[2J", false, "TIME \"\\x1b[2J\""},
        LogBadCase{"WavyDash", "3,隣接〰20km,0", false,
                   "DISTANCE \"隣接〰20km\" is not a distance band (U+3030 is in no band name)"},
        LogBadCase{"TimeLookAlike", "3,0,平日昼問", false,
                   "TIME \"平日昼問\" is not a time band (U+554F is in no band name)"}),
    CaseName());

// ----- log totals -------------------------------------------------------------------------

struct Call {
    double minutes;
    int u_far;
    int u_zone;
};

// The totals against the correctly rounded sum of the engine's charges, with the header,
// comments, blank lines, extra fields, a byte-order mark and CRLF that the file holds.
TEST(LogTotals, AreTheEngineChargesSummed) {
    // Must match the --plan arguments of the run below: 0=15, 4=99, 6=10.
    const PlanRecord plans = {15, 0, 0, 0, 99, 0, 10, 0};
    // The ten calls cover all seven distance bands and all three time bands, and include a length
    // of 0 and a negative one.
    const std::vector<Call> calls = {{3, 0, 0},  {1.6, 1, 0},  {12.5, 3, 2}, {0.1, 6, 1},
                                     {0, 2, 0},  {7.3, 1, 2},  {30, 5, 0},   {2.05, 4, 1},
                                     {-1, 0, 0}, {59.99, 6, 2}};
    // The band names in the order of u_far, so kFar[c.u_far] and the number itself have to be read
    // as the same band.
    static const char* const kFar[] = {"市内",      "隣接～20km", "20～30km", "30～60km",
                                       "60～100km", "100～170km", "170km～"};
    // The header is the second line here, after a comment, and still has to be taken as a header:
    // comments and blanks before it do not use up its place.
    std::string input = "\xEF\xBB\xBF# April\r\nminutes,distance,time,date\r\n\r\n";
    // Separators and forms are mixed on purpose: odd lines have a tab after the minutes and even
    // ones a comma and a blank, and every third line, from the first, gives the distance as a
    // number and not a name. The second line is "1.6", a tab, then "隣接～20km,0,2000-04-2". The
    // minutes keep their period although the run is German.
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const Call& c = calls[i];
        input += detail::shortest_text(c.minutes) + (i % 2 ? "\t" : ", ") +
                 (i % 3 ? kFar[c.u_far] : std::to_string(c.u_far)) + "," +
                 std::to_string(c.u_zone) + ",2000-04-" + std::to_string(i + 1) + "\r\n";
    }

    std::array<ExactSum, 6> totals{};
    std::array<int, 6> cheapest{};
    ExactSum best;
    for (const Call& c : calls) {
        const Charge charge = cli_test::engine_charge(c.minutes, c.u_far, c.u_zone, plans);
        const double lowest = *std::min_element(charge.begin(), charge.end());
        for (std::size_t comp = 0; comp < 6; ++comp) {
            totals[comp].add(charge[comp]);
            // Every carrier that shares the lowest charge is counted, so the six counts may add up
            // to more than the number of calls.
            cheapest[comp] += charge[comp] == lowest ? 1 : 0;
        }
        // The lowest charge call by call, which may come from a different carrier each time. The
        // sum is therefore at most the total of any single carrier.
        best.add(lowest);
    }

    const Ran ran =
        run_args({"--log", "-", "--csv", "--plan", "0=15", "--plan", "4=99", "--plan", "6=10"},
                 input, kGerman);
    ASSERT_EQ(ran.status, kExitOk) << ran.err;
    EXPECT_EQ(ran.err, "");
    const std::vector<std::vector<std::string>> rows = csv_rows(ran.out);
    // The header, six carriers and the line for choosing the cheapest each time.
    ASSERT_EQ(rows.size(), 8u) << ran.out;
    EXPECT_EQ(rows[0], (std::vector<std::string>{"事業者", "通話数", "合計", "最安の通話数"}));
    const std::string n = std::to_string(calls.size());
    for (std::size_t comp = 0; comp < 6; ++comp) {
        EXPECT_EQ(rows[comp + 1],
                  (std::vector<std::string>{carrier_name(comp), n,
                                            detail::figure_text(totals[comp].value()),
                                            std::to_string(cheapest[comp])}));
    }
    // Its last column is the number of calls, since every call has a cheapest carrier.
    EXPECT_EQ(rows[7], (std::vector<std::string>{"最安を選んだ場合", n,
                                                 detail::figure_text(best.value()), n}));
}

// Lines repeated count times.
std::string repeated(const std::string& lines, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += lines;
    }
    return text;
}

struct SumCase {
    const char* name;
    std::string input;
    // A literal, where the other expected totals of the test are computed with ExactSum: a mistake
    // in that class would change those along with them, but not this one.
    const char* kdd_total; // the correctly rounded sum, as fsum gives it
};

TELVANA_TEST_PRINTS_NAME(SumCase)

class LogSums : public ::testing::TestWithParam<SumCase> {};

// Each total is the exact sum of the charges rounded once, in text and CSV, for every carrier and
// the cheapest line alike: a running sum drifts in the last digits (660.000000000001).
TEST_P(LogSums, AreCorrectlyRounded) {
    const SumCase& c = GetParam();
    const Ran csv = run_args({"--log", "-", "--csv"}, c.input);
    ASSERT_EQ(csv.status, kExitOk) << csv.err;
    const std::vector<std::vector<std::string>> rows = csv_rows(csv.out);
    ASSERT_EQ(rows.size(), 8u);
    // Row 6 is comp 5, the 001 carrier, and column 2 is the total.
    EXPECT_EQ(rows[6][2], c.kdd_total);

    std::array<ExactSum, 6> totals{};
    ExactSum best;
    std::istringstream lines(c.input);
    for (std::string line; std::getline(lines, line);) {
        // The inputs hold nothing but calls. A header or comment in a new case would make std::get
        // throw here.
        const LogCall call = std::get<LogCall>(parse_log_line(line, false));
        const Charge charge = cli_test::engine_charge(call.minutes, call.u_far, call.u_zone, {});
        for (std::size_t comp = 0; comp < 6; ++comp) {
            totals[comp].add(charge[comp]);
        }
        best.add(*std::min_element(charge.begin(), charge.end()));
    }
    for (std::size_t comp = 0; comp < 6; ++comp) {
        EXPECT_EQ(rows[comp + 1][2], detail::figure_text(totals[comp].value())) << comp;
    }
    EXPECT_EQ(rows[7][2], detail::figure_text(best.value()));

    const Ran text = run_args({"--log", "-"}, c.input);
    // The spaces on both sides make the match the whole figure: "  660  " is not found in a table
    // that shows 660.000000000001.
    EXPECT_NE(text.out.find(std::string("  ") + c.kdd_total + "  "), std::string::npos) << text.out;
}

// One minute costs 6.6 with the 001 carrier, so 100 calls give 660, and 1000 calls of 1.1 minutes
// at 7.26 give 7260. 6.6 has no exact binary form, which is what makes a running sum drift. Near
// 6.6e13 doubles are 1/128 apart, so each small charge added to the large one would be rounded to
// that grid, 10000 times over.
INSTANTIATE_TEST_SUITE_P(
    Cli, LogSums,
    ::testing::Values(SumCase{"AHundredMinutes", repeated("1,0,0\n", 100), "660"},
                      SumCase{"AThousandOfOnePointOne", repeated("1.1,0,0\n", 1000), "7260"},
                      SumCase{"AMillionMinutes", repeated("1,0,0\n", 1'000'000), "6600000"},
                      // A large charge first and small ones after: a running sum loses the small
                      // ones' last bits, and the order of the lines does not matter.
                      SumCase{"LargeFirst", "1e13,0,0\n" + repeated("1.1,0,0\n0.3,1,2\n", 5000),
                              "66000000061300.7"},
                      SumCase{"LargeLast", repeated("0.3,1,2\n1.1,0,0\n", 5000) + "1e13,0,0\n",
                              "66000000061300.7"}),
    CaseName());

// The last line is not the smallest column total but the sum of the smallest charges: 10.56 from
// 001 for the 1.6-minute call and 9 from 0081 for the 3-minute one make 19,56. Those two carriers
// total 30,36 and 23,4 and are the cheapest once each.
TEST(LogTotals, TextIsAlignedInTheLocale) {
    const Ran ran = run_args({"--log", "-"}, "1.6,1,0\n3,0,0\n", kGerman);
    EXPECT_EQ(ran.status, kExitOk) << ran.err;
    EXPECT_EQ(ran.out, "事業者             通話数   合計  最安の通話数\n"
                       "NTT                     2     30             0\n"
                       "0088 日本テレコム       2     40             0\n"
                       "0077 DDI                2     40             0\n"
                       "0070 テレウェイ         2     40             0\n"
                       "0081 東京電話           2   23,4             1\n"
                       "001\u3000KDD                2  30,36             1\n"
                       "最安を選んだ場合        2  19,56             2\n");
}

struct LogRunCase {
    const char* name;
    std::string input;
    // Shared with LogEncodingRefused below, so it holds a part of standard error for both suites.
    const char* err_holds;
};

TELVANA_TEST_PRINTS_NAME(LogRunCase)

class LogRunRefused : public ::testing::TestWithParam<LogRunCase> {};

// A bad line anywhere: its number and cause, exit status 1 and no totals at all.
TEST_P(LogRunRefused, GivesNoTotals) {
    const LogRunCase& c = GetParam();
    const Ran ran = run_args({"--log", "-"}, c.input);
    EXPECT_EQ(ran.status, kExitFailure);
    // The good lines before the bad one must leave no trace, so nothing may be written until the
    // whole log has been read and summed.
    EXPECT_EQ(ran.out, "");
    EXPECT_NE(ran.err.find(c.err_holds), std::string::npos) << ran.err;
    EXPECT_NE(ran.err.find("no totals"), std::string::npos) << ran.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cli, LogRunRefused,
    ::testing::Values(
        // Line numbers count every line: header, comments and blanks too.
        LogRunCase{"BadBandAfterHeaderAndComments", "分,距離,時間帯\n# c\n\n3,0,0\n3,9,0\n3,0,0\n",
                   "standard input, line 5: DISTANCE \"9\""},
        LogRunCase{"LastLineWithoutNewline", "3,0,0\n3,0", "line 2: expected 3 fields"},
        LogRunCase{"SecondHeader", "a,b,c\nd,e,f\n", "line 2: MINUTES \"d\""},
        // A first line is a header only when it cannot be a call: a mistyped call there is line
        // 1's error, not a skipped header.
        LogRunCase{"MistypedFirstCall", "3..5,市内,平日昼間\n5,市内,平日昼間\n",
                   "standard input, line 1: MINUTES \"3..5\" is not a number"},
        LogRunCase{"UnitOnTheFirstCall", "3分,0,0\n", "line 1: MINUTES \"3分\""},
        LogRunCase{"SemicolonsOnTheOnlyLine", "3;0;0\n",
                   "line 1: MINUTES \"3;0;0\" is not a number (fields are separated by commas"},
        LogRunCase{"WordWithBandsFirst", "分,0,0\n1,0,0\n", "line 1: MINUTES \"分\""},
        LogRunCase{"ChargeOutOfRange", "3,0,0\n1e307,0,0\n", "line 2: a charge is out of range"},
        LogRunCase{"LineTooLong", "3,0,0\n3,0,0," + std::string(5000, 'x') + "\n",
                   "line 2: longer than 4096 bytes"},
        // Each charge is finite, their sum is not.
        LogRunCase{"TotalOutOfRange",
                   [] {
                       // Built by a lambda called on the spot, so the ten lines can stand inside
                       // the parameter list.
                       std::string lines;
                       for (int i = 0; i < 10; ++i) {
                           lines += "1e306,6,0\n";
                       }
                       return lines;
                   }(),
                   "a total is out of range"}),
    CaseName());

// ----- log encodings ----------------------------------------------------------------------

// A log as a Japanese user's programs save it, in UTF-8; the others are the same text.
const std::string kLogText = "分,距離,時間帯\r\n3,市内,平日昼間\r\n1.6,隣接～20km,平日昼間\r\n"
                             "2,0,0,①\r\n";
// The same in code page 932 (～ is 0x8160 there, ① 0x8740: neither is in plain Shift_JIS).
const std::string kLogCp932 = "\x95\xaa,\x8b\x97\x97\xa3,\x8e\x9e\x8a\xd4\x91\xd1\r\n"
                              "3,\x8es\x93\xe0,\x95\xbd\x93\xfa\x92\x8b\x8a\xd4\r\n"
                              "1.6,\x97\xd7\x90\xda\x81`20km,\x95\xbd\x93\xfa\x92\x8b\x8a\xd4\r\n"
                              "2,0,0,\x87@\r\n";

// The bytes of a UTF-8 text in UTF-16, its byte-order mark first unless without_mark.
std::string utf16(const std::string& utf8, bool little_endian, bool without_mark = false) {
    // Passing through QString turns a character beyond U+FFFF into its two surrogates, which the
    // loop below then writes as two units.
    const QString text = (without_mark ? QString() : QString(QChar(0xFEFF))) +
                         QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    std::string bytes;
    for (const QChar ch : text) {
        // The two halves are taken by value and not copied from memory, so the bytes come out the
        // same on a host of either byte order.
        const char low = static_cast<char>(ch.unicode() & 0xFF);
        const char high = static_cast<char>(ch.unicode() >> 8);
        bytes += little_endian ? low : high;
        bytes += little_endian ? high : low;
    }
    return bytes;
}

struct EncodingCase {
    const char* name;
    std::string bytes;
};

TELVANA_TEST_PRINTS_NAME(EncodingCase)

class LogEncoding : public ::testing::TestWithParam<EncodingCase> {};

// Each form gives the totals of the UTF-8 text, whatever pieces the input arrives in.
TEST_P(LogEncoding, GivesTheTotalsOfTheText) {
    const Ran expected = run_args({"--log", "-", "--csv"}, kLogText);
    ASSERT_EQ(expected.status, kExitOk) << expected.err;
    // Makes sure that the reference itself counted the three calls; otherwise two equally wrong
    // outputs would agree below.
    ASSERT_NE(expected.out.find("\r\nNTT,3,"), std::string::npos) << expected.out;
    // Pieces of 1 byte split every character of more than one byte, pieces of 3 cut two-byte units
    // at changing places, and 100000 delivers the whole input at once.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{100000}}) {
        // Declared before the stream that reads from it, because the stream keeps a pointer to the
        // buffer and has to be destroyed first.
        cli_test::Trickle source(GetParam().bytes, piece);
        std::istream in(&source);
        std::ostringstream out;
        std::ostringstream err;
        // Filled by hand, since run_log is called below the argument parsing. It has to ask for
        // the same as the reference run: standard input, CSV and no plans.
        Request request;
        request.log_path = "-";
        request.csv = true;
        EXPECT_EQ(run_log(in, "standard input", request, out, err, kC), kExitOk) << err.str();
        EXPECT_EQ(out.str(), expected.out) << "pieces of " << piece;
    }
}

// The line with the emoji is a comment, so it adds a surrogate pair to decode and no call to the
// totals. The ① of the log itself lies in an ignored fourth field, but its line must still decode.
INSTANTIATE_TEST_SUITE_P(
    Cli, LogEncoding,
    ::testing::Values(EncodingCase{"Utf8", kLogText},
                      EncodingCase{"Utf8WithMark", "\xEF\xBB\xBF" + kLogText},
                      EncodingCase{"Utf16LittleEndian", utf16(kLogText, true)},
                      EncodingCase{"Utf16BigEndian", utf16(kLogText, false)},
                      // A character beyond the 16-bit range: a surrogate pair, split by pieces.
                      EncodingCase{"Utf16SurrogatePair", utf16(kLogText + "# 😀\r\n", true)},
                      EncodingCase{"Cp932", kLogCp932}),
    CaseName());

// Code page 932 is chosen at its first line that is not ASCII; the calls before count.
TEST(LogEncoding, Cp932AfterAsciiLines) {
    // The header of kLogCp932 is cut off at its first \n, because after a call it would no longer
    // be skipped but refused. One ASCII call and the three of the log give the 4 looked for below.
    const Ran ran = run_args({"--log", "-", "--csv"},
                             "# April\r\n1,0,0\r\n" + kLogCp932.substr(kLogCp932.find('\n') + 1));
    EXPECT_EQ(ran.status, kExitOk) << ran.err;
    EXPECT_NE(ran.out.find("\r\nNTT,4,"), std::string::npos) << ran.out;
}

class LogEncodingRefused : public ::testing::TestWithParam<LogRunCase> {};

// Anything else is a bad line naming the problem and how to save the file as UTF-8.
TEST_P(LogEncodingRefused, NamesTheProblem) {
    const LogRunCase& c = GetParam();
    const Ran ran = run_args({"--log", "-"}, c.input);
    EXPECT_EQ(ran.status, kExitFailure);
    EXPECT_EQ(ran.out, "");
    EXPECT_NE(ran.err.find(c.err_holds), std::string::npos) << ran.err;
    EXPECT_NE(ran.err.find("save the file as UTF-8"), std::string::npos) << ran.err;
}

// The encoding is settled once, by a mark or by the first line that is not ASCII, and later lines
// must keep to it. The literal after the UTF-8 mark is split because "\xBF3" would be read as one
// longer hex escape. The lone surrogate needs its length of 2 given, as its first byte is a NUL
// that would end the string; in little-endian order it is U+D800, followed by a comma and not by
// its other half.
INSTANTIATE_TEST_SUITE_P(
    Cli, LogEncodingRefused,
    ::testing::Values(
        LogRunCase{"Utf16WithoutMark", utf16("3,0,0\r\n", true, true),
                   "standard input, line 1: holds NUL bytes"},
        LogRunCase{"Cp932AfterUtf8", "3,市内,0\n3,\x8es\x93\xe0,0\n",
                   "line 2: is not UTF-8 (\"3,\\x8es\\x93\\xe0,0\"), though the lines before"},
        LogRunCase{"Cp932AfterUtf8Mark",
                   "\xEF\xBB\xBF"
                   "3,\x8es\x93\xe0,0\n",
                   "line 1: is not UTF-8 (\"3,\\x8es\\x93\\xe0,0\"), though the file begins with "
                   "a UTF-8 byte-order mark"},
        LogRunCase{"Utf8AfterCp932", "3,\x8es\x93\xe0,0\n3,0,0,\xF0\x9F\x98\x80\n",
                   "line 2: is not Shift_JIS (code page 932)"},
        LogRunCase{"Neither", "3,0,0\n3,0,0,\xFF\xFE\n",
                   "line 2: is neither UTF-8 nor Shift_JIS (code page 932) "
                   "(\"3,0,0,\\xff\\xfe\")"},
        LogRunCase{"Utf16LoneSurrogate",
                   utf16("3,0,0\r\n", true) + std::string("\x00\xD8", 2) +
                       utf16(",0,0\r\n", true, true),
                   "line 2: is not UTF-16 as the file's byte-order mark says"},
        LogRunCase{"Utf16OddByte", utf16("3,0,0\r\n", true) + "3", "line 2: is not UTF-16"}),
    CaseName());

TEST(LogFile, UnreadableIsAUsageError) {
    // A path that does not exist and a directory, which exists but holds no text to read. Both are
    // reported as a usage error, status kExitUsage, while a file that opens but has a bad line
    // gives kExitFailure.
    for (const std::string& path : {std::string("/nonexistent/calls.csv"), ::testing::TempDir()}) {
        const Ran ran = run_args({"--log", path});
        EXPECT_EQ(ran.status, kExitUsage) << path;
        EXPECT_EQ(ran.out, "") << path;
        // Just the start of the wording, since the two paths may fail at different steps and the
        // system's reason differs.
        EXPECT_NE(ran.err.find("cannot "), std::string::npos) << ran.err;
    }
}

} // namespace
