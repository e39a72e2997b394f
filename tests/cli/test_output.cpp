// What telvana-calc writes: the aligned table for people, the exact figures of batch mode, and
// the refusal of charges that overflow.

#include "cli/batch.h"
#include "cli/cli_text.h"
#include "cli/options.h"
#include "cli/run.h"
#include "cli/single_call.h"
#include "cli_test_support.h"
#include "rules/charges.h"

#include "engine/charge.h"
#include "engine/plan.h"
#include "platform/version.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace telvana;
using namespace telvana::cli;
using cli_test::CaseName;
using cli_test::read_answer;

// Tests hand run() and format_charges() the locale outright, so the expected text does not hang on
// the settings of the machine. This one writes decimals with a period.
const QLocale kC(QLocale::C);
// Decimal comma, for the figures written and for MINUTES as typed ("1,6").
const QLocale kGerman(QLocale::German, QLocale::Germany);

// Same order as the slots of a Charge, so one index serves both. The last label holds an
// ideographic space: one character, three bytes in UTF-8, two columns on screen. Byte length and
// display width therefore differ for all labels but the plain ASCII ones.
const char* const kLabels[6] = {"NTT",           "0088 日本テレコム", "0077 DDI", "0070 テレウェイ",
                                "0081 東京電話", "001\u3000KDD"};

// getline drops each newline, and the one that ends the text adds no empty entry: a table of six
// ended lines gives exactly six strings.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// ----- display width ----------------------------------------------------------------------

struct WidthCase {
    const char* name;
    const char* text;
    int width;
};

TELVANA_TEST_PRINTS_NAME(WidthCase)

class DisplayWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(DisplayWidth, CountsWideCharactersTwice) {
    EXPECT_EQ(display_width(GetParam().text), GetParam().width);
}

// Half-width katakana take one column each, unlike their full-width forms. U+20B9F needs a
// surrogate pair in UTF-16, so counting per code unit instead of per code point could go wrong
// there; it must come to 2.
INSTANTIATE_TEST_SUITE_P(Cli, DisplayWidth,
                         ::testing::Values(WidthCase{"Empty", "", 0}, WidthCase{"Ascii", "NTT", 3},
                                           WidthCase{"Kanji", "東京電話", 8},
                                           WidthCase{"Katakana", "テレウェイ", 10},
                                           WidthCase{"HalfWidthKatakana", "ﾃﾚｳｪｲ", 5},
                                           WidthCase{"IdeographicSpace", "001\u3000KDD", 8},
                                           WidthCase{"FullWidthTilde", "170km～", 7},
                                           WidthCase{"Latin1", "é", 1},
                                           WidthCase{"OutsideTheBmp", "\U00020B9F", 2}),
                         CaseName());

// ----- the table for people ---------------------------------------------------------------

TEST(FormatCharges, DefaultCallLooksLikeThis) {
    const Charge charge = cli_test::engine_charge(3, 0, 0, {});
    // The figures end in column 23: the widest label takes 17 columns (5 for "0088 " and 12 for
    // six wide characters), then a gap of two, then four for the widest figure, "19.8". The mark
    // stands to the right of that edge.
    EXPECT_EQ(format_charges(charge, kC), "NTT                  10\n"
                                          "0088 日本テレコム    20\n"
                                          "0077 DDI             20\n"
                                          "0070 テレウェイ      20\n"
                                          "0081 東京電話         9  最安\n"
                                          "001\u3000KDD           19.8\n");
}

struct TableCase {
    const char* name;
    Charge charge;
    QLocale locale;
    // One text per carrier, in the order of the charges and without the mark, which the test works
    // out for itself.
    std::vector<const char*> figures; // by the main window's 15-digit rule
};

TELVANA_TEST_PRINTS_NAME(TableCase)

class FormatTable : public ::testing::TestWithParam<TableCase> {};

// Label first, then the figure at the right edge of a column as wide as the widest line, then
// the mark on the lines of the lowest charge (all of them on a tie).
TEST_P(FormatTable, AlignsLabelsAndWrittenFigures) {
    const TableCase& c = GetParam();
    const std::vector<std::string> lines = lines_of(format_charges(c.charge, c.locale));
    // Fatal on purpose, as the loop below indexes six lines.
    ASSERT_EQ(lines.size(), 6u);
    const std::string mark = std::string("  ") + kCheapestMark;
    // Taken from the unrounded doubles, not from the written figures: two carriers can both show
    // 16 and still not tie.
    const double lowest = *std::min_element(c.charge.begin(), c.charge.end());
    // Negative means not measured yet; the first line sets it and the others must match.
    int width = -1;
    for (std::size_t comp = 0; comp < 6; ++comp) {
        std::string line = lines[comp];
        const bool marked = line.size() > mark.size() &&
                            line.compare(line.size() - mark.size(), mark.size(), mark) == 0;
        // Checked both ways: a missing mark on a lowest charge fails, and so does a mark on a
        // dearer one.
        EXPECT_EQ(marked, c.charge[comp] == lowest) << line;
        // The mark is cut off before measuring, since it lies outside the column whose right edge
        // is under test.
        if (marked) {
            line.resize(line.size() - mark.size());
        }
        width = width < 0 ? display_width(line) : width;
        const std::string label = kLabels[comp];
        const std::string figure = c.figures[comp];
        EXPECT_EQ(line.substr(0, label.size()), label);
        // Stops the test before the subtraction below, which is unsigned and would wrap around on
        // a line shorter than its figure.
        ASSERT_GE(line.size(), figure.size());
        EXPECT_EQ(line.substr(line.size() - figure.size()), figure) << line;
        // What is left between label and figure. It may hold spaces only, so its byte count is
        // also its width in columns.
        const std::string gap =
            line.substr(label.size(), line.size() - label.size() - figure.size());
        EXPECT_GE(gap.size(), 2u) << line;
        EXPECT_EQ(gap.find_first_not_of(' '), std::string::npos) << line;
        EXPECT_EQ(display_width(line), width) << line;
    }
}

// The cases sit at the edges of the 15-digit rule: 123456789012345 has just 15 digits and is
// written out, 1e15 needs 16 and turns to an exponent. Negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Cli, FormatTable,
    ::testing::Values(TableCase{"RoundedTo15Digits",
                                {110.00000000000001, 7.999999999999999, 43.199999999999996,
                                 15.999999999999998, -10, -0.0},
                                kC,
                                {"110", "8", "43.2", "16", "-10", "0"}},
                      // 15.999999999999998 is shown as 16 but is the lowest charge alone.
                      TableCase{"TieMarksEveryCarrier",
                                {20, 15.999999999999998, 16, 14.4, 14.4, 14.4},
                                kC,
                                {"20", "16", "16", "14.4", "14.4", "14.4"}},
                      TableCase{"LargeAndSmall",
                                {1e15, 123456789012345, 0.5, 4.5, 0, 5},
                                kC,
                                {"1E+15", "123456789012345", "0.5", "4.5", "0", "5"}},
                      TableCase{"GermanComma",
                                {20, 20, 20, 20, 14.4, 10.56},
                                kGerman,
                                {"20", "20", "20", "20", "14,4", "10,56"}}),
    CaseName());

TEST(FormatCharges, CommaLocaleTableOfARealCall) {
    const Charge charge = cli_test::engine_charge(1.6, 1, 0, {});
    std::ostringstream out;
    std::ostringstream err;
    std::istringstream in;
    // No time is given, and the result must equal the engine's for time 0. The band is given by
    // name and must match band 1.
    EXPECT_EQ(run({"1,6", "--distance", "隣接～20km"}, in, out, err, kGerman), kExitOk);
    EXPECT_EQ(out.str(), format_charges(charge, kGerman));
    // The newline straight after the figure shows that this charge has no mark; the next check
    // wants the mark after 10,56.
    EXPECT_NE(out.str().find("14,4\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("10,56  最安\n"), std::string::npos) << out.str();
    EXPECT_EQ(err.str(), "");
}

// ----- batch figures ----------------------------------------------------------------------

struct BatchFigures {
    const char* name;
    Charge charge;
    const char* text;
};

TELVANA_TEST_PRINTS_NAME(BatchFigures)

class FormatBatchResult : public ::testing::TestWithParam<BatchFigures> {};

// Shortest text that reads back to the same bits; no 15-digit rounding here.
TEST_P(FormatBatchResult, IsExact) {
    const BatchFigures& c = GetParam();
    const std::string text = format_batch_result(c.charge);
    EXPECT_EQ(text, c.text);
    // Reading the text back tests the promise itself, apart from the expected string.
    const std::vector<double> back = read_answer(text);
    ASSERT_EQ(back.size(), 6u) << text;
    for (std::size_t comp = 0; comp < 6; ++comp) {
        EXPECT_SAME_DOUBLE(back[comp], c.charge[comp]);
    }
}

// 0.30000000000000004 needs all its 17 digits, as "0.3" reads back as another double. Negative
// zero keeps its sign here, unlike in the table, and the exponent is a small e.
INSTANTIATE_TEST_SUITE_P(
    Cli, FormatBatchResult,
    ::testing::Values(
        BatchFigures{"Whole", {10, 20, 20, 20, 9, 5}, "10 20 20 20 9 5"},
        BatchFigures{
            "RepresentationNoiseKept",
            {110.00000000000001, 15.999999999999998, 0.30000000000000004, 19.8, 14.4, 10.56},
            "110.00000000000001 15.999999999999998 0.30000000000000004 19.8 14.4 10.56"},
        BatchFigures{"SignsAndExponents",
                     {-10, -0.0, 1e21, 5e-324, std::numeric_limits<double>::max(), 1e15},
                     "-10 -0 1e+21 5e-324 1.7976931348623157e+308 1e+15"}),
    CaseName());

// ----- overflow ---------------------------------------------------------------------------

TEST(Calculate, UsesThePlansAndMatchesTheEngine) {
    // All eight slots are set, so the comparison covers a full plan record and not just the plain
    // tariff.
    const PlanRecord plans = {10, 2, 15, 5, 99, 25, 10, 3};
    const std::optional<Charge> charge = calculate(12, 1, 0, plans);
    // Must be fatal: the loop dereferences the optional.
    ASSERT_TRUE(charge.has_value());
    const Charge direct = cli_test::engine_charge(12, 1, 0, plans);
    for (std::size_t comp = 0; comp < 6; ++comp) {
        EXPECT_SAME_DOUBLE((*charge)[comp], direct[comp]);
    }
}

struct OverflowCase {
    const char* name;
    double minutes;
    int u_far;
    PlanRecord plans;
};

TELVANA_TEST_PRINTS_NAME(OverflowCase)

class CalculateOverflow : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(CalculateOverflow, IsRefused) {
    const OverflowCase& c = GetParam();
    const Charge direct = cli_test::engine_charge(c.minutes, c.u_far, 0, c.plans);
    bool finite = true;
    for (double figure : direct) {
        finite = finite && std::isfinite(figure);
    }
    // Guards the case, not the code under test: if the engine's figures were all finite, a refusal
    // would prove nothing about overflow. One infinite or NaN figure among the six is enough.
    ASSERT_FALSE(finite) << "the case does not overflow";
    EXPECT_FALSE(calculate(c.minutes, static_cast<std::int16_t>(c.u_far), 0, c.plans));
}

INSTANTIATE_TEST_SUITE_P(
    Cli, CalculateOverflow,
    ::testing::Values(OverflowCase{"HugeMinutes", 1e307, 0, {}},
                      OverflowCase{"HugeNegativeMinutes", -1e307, 0, {}},
                      OverflowCase{"LargestDouble", std::numeric_limits<double>::max(), 6, {}},
                      // In batch mode a slot may hold any value: a huge percentage overflows.
                      OverflowCase{"HugePercentage", 1e300, 1, {1e308, 0, 0, 0, 0, 0, 0, 0}}),
    CaseName());

// A tenth of the refused 1e307, at the same band and time and without plans. The pair pins the
// limit from both sides, so a cap set much too low fails here.
TEST(Calculate, LargeButFiniteMinutesAreFigured) {
    EXPECT_TRUE(calculate(1e306, 0, 0, {}).has_value());
}

TEST(Run, TooManyMinutesWritesNothingButTheRefusal) {
    std::ostringstream out;
    std::ostringstream err;
    std::istringstream in;
    EXPECT_EQ(run({"1e307"}, in, out, err, kC), kExitUsage);
    // No part of a table may come out before the refusal.
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("out of range"), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find("inf"), std::string::npos) << err.str();
}

// ----- help, version, errors through run --------------------------------------------------

TEST(Run, HelpNamesEveryBandAndPlan) {
    std::ostringstream out;
    std::ostringstream err;
    std::istringstream in;
    EXPECT_EQ(run({"--help"}, in, out, err, kC), kExitOk);
    const std::string help = out.str();
    // rfind with position 0 can match only at the start, so this is a "begins with" test.
    EXPECT_EQ(help.rfind("Usage: telvana-calc MINUTES", 0), 0u) << help;
    for (const char* band : {"市内", "隣接～20km", "170km～", "平日昼間", "土日夜間", "深夜"}) {
        EXPECT_NE(help.find(band), std::string::npos) << band;
    }
    // Walks the catalog itself, so a plan added there but left out of the help text fails here.
    for (const PlanEntry& entry : plan_catalog) {
        EXPECT_NE(help.find(entry.name), std::string::npos) << entry.name;
    }
    EXPECT_NE(help.find("4=12.5"), std::string::npos);
    EXPECT_NE(help.find("--batch"), std::string::npos);
    EXPECT_EQ(err.str(), "");
    // Read in an 80-column terminal: no line wraps (wide characters count two columns).
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(display_width(line), 80) << line;
    }
}

TEST(Run, VersionIsTheProgramVersion) {
    std::ostringstream out;
    std::ostringstream err;
    std::istringstream in;
    EXPECT_EQ(run({"--version"}, in, out, err, kC), kExitOk);
    EXPECT_EQ(out.str(), "telvana-calc " TELVANA_VERSION_STRING "\n");
    // The same line built from the numbers, which ties the version macro to program_version():
    // changing one without the other fails.
    const ProgramVersion version = program_version();
    EXPECT_EQ(out.str(), "telvana-calc " + std::to_string(version.major) + "." +
                             std::to_string(version.minor) + "." +
                             std::to_string(version.revision) + "\n");
}

TEST(Run, UsageErrorWritesOnlyTheMessage) {
    std::ostringstream out;
    std::ostringstream err;
    std::istringstream in;
    // Carriers 0088 and 0077 both have a year discount listed under "2年～3年", so the years alone do
    // not settle which plan is meant.
    EXPECT_EQ(run({"3", "--plan", "2年～3年"}, in, out, err, kC), kExitUsage);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str().rfind("telvana-calc: ", 0), 0u) << err.str();
    EXPECT_EQ(err.str().back(), '\n');
}

// A failed write is a failure, not a silent success.
TEST(Run, FailedOutputIsReported) {
    // Both the table and the help text go through the check, as each is written to standard
    // output.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"3"}, std::vector<std::string>{"--help"}}) {
        // A stream without a buffer has badbit set from the start, so every write to it fails,
        // much as on a full disk or a closed pipe.
        std::ostream out(nullptr);
        std::ostringstream err;
        std::istringstream in;
        EXPECT_EQ(run(args, in, out, err, kC), kExitFailure) << args[0];
        EXPECT_NE(err.str().find("cannot write standard output"), std::string::npos) << args[0];
    }
}

} // namespace
