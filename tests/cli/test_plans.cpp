// telvana-calc --log FILE --plans: the CSV and text forms of the plan search against the
// engine's own totals, held plans, and the refusals.

#include "cli/cli_text.h"
#include "cli/plans.h"
#include "cli/run.h"
#include "cli_test_support.h"

#include "engine/exact_sum.h"
#include "engine/plan.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace telvana;
using namespace telvana::cli;
using cli_test::CaseName;

const QLocale kC(QLocale::C);
const QLocale kGerman(QLocale::German, QLocale::Germany);

using cli_test::csv_rows;
using cli_test::Ran;
using cli_test::run_args;

struct Call {
    double minutes;
    int u_far;
    int u_zone;
};

const std::vector<Call> kCalls = {{3, 1, 0}, {12, 0, 0}, {5, 3, 2}, {1.5, 6, 1}, {10.5, 0, 0}};

std::string log_of(const std::vector<Call>& calls) {
    std::string text = "minutes,distance,time\r\n";
    for (const Call& c : calls) {
        text += detail::shortest_text(c.minutes) + "," + std::to_string(c.u_far) + "," +
                std::to_string(c.u_zone) + "\r\n";
    }
    return text;
}

// The carrier's total over calls under plans, as the CSV writes it.
std::string total_text(const PlanRecord& plans, std::size_t comp) {
    ExactSum sum;
    for (const Call& c : kCalls) {
        sum.add(cli_test::engine_charge(c.minutes, c.u_far, c.u_zone, plans)[comp]);
    }
    return detail::figure_text(sum.value());
}

const std::vector<std::string>* find_row(const std::vector<std::vector<std::string>>& rows,
                                         const std::string& carrier, const std::string& kind,
                                         const std::string& plans, const std::string& condition) {
    for (const std::vector<std::string>& row : rows) {
        if (row.size() == 6 && row[0] == carrier && row[1] == kind && row[2] == plans &&
            row[3] == condition) {
            return &row;
        }
    }
    return nullptr;
}

// Rows: the carrier's total without a plan, each plan alone by falling saving, each year discount
// as a condition, the best combinations, then the whole log. The held year discount of
// 日本テレコム stays in every one of its records and is no condition there; DDI's is.
TEST(PlansCsv, RowsAreTheEngineTotals) {
    const Ran ran =
        run_args({"--log", "-", "--plans", "--csv", "--plan", "3=4"}, log_of(kCalls), kGerman);
    ASSERT_EQ(ran.status, kExitOk) << ran.err;
    EXPECT_EQ(ran.err, "");
    const std::vector<std::vector<std::string>> rows = csv_rows(ran.out);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"事業者", "区分", "プラン", "条件", "合計", "節約額"}));

    const std::string ntt = carrier_name(0), jt = carrier_name(1), ddi = carrier_name(2),
                      tokyo = carrier_name(4);
    struct Expected {
        std::string carrier, kind, plans, condition;
        PlanRecord record;
        std::size_t comp;
    };
    const std::vector<Expected> expected = {
        {ntt, "プランなし", "", "", {}, 0},
        {ntt, "プラン単独", "シャベリッチ", "", {40, 0, 0, 4}, 0},
        {ntt, "プラン単独", "エリアプラス", "", {0, 2, 0, 4}, 0},
        {jt, "指定のプランのみ", "年々割引 3年～4年 (--plan)", "", {0, 0, 0, 4}, 1},
        {jt, "プラン単独", "Jワンズ10 + 年々割引 3年～4年 (--plan)", "", {0, 0, 10, 4}, 1},
        {ddi,
         "年数の条件",
         "",
         "2年～3年 (0077第二電電 だんぜん年割)",
         {0, 0, 0, 4, 0, 0, 0, 4},
         2},
        {ddi, "プラン単独", "だんぜん昼割", "", {0, 0, 0, 4, 99}, 2},
        {tokyo, "プランなし", "", "", {0, 0, 0, 4}, 4},
    };
    for (const Expected& e : expected) {
        const std::vector<std::string>* row =
            find_row(rows, e.carrier, e.kind, e.plans, e.condition);
        ASSERT_NE(row, nullptr) << e.carrier << " " << e.kind << " " << e.plans << "\n" << ran.out;
        EXPECT_EQ((*row)[4], total_text(e.record, e.comp)) << e.carrier << " " << e.plans;
    }
    // The year discount that was given is no condition to be told about.
    EXPECT_EQ(find_row(rows, jt, "年数の条件", "", "2年～3年 (0088日本テレコム 年々割引)"),
              nullptr);

    // Each carrier's plans alone by falling saving; savings are the totals' differences.
    std::string carrier;
    double last_saving = INFINITY;
    double base = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const std::vector<std::string>& row = rows[i];
        ASSERT_EQ(row.size(), 6u) << i;
        if (row[1] == "プランなし" || row[1] == "指定のプランのみ") {
            carrier = row[0];
            base = std::stod(row[4]);
            last_saving = INFINITY;
            EXPECT_EQ(row[5], "");
        } else if (row[1] == "プラン単独") {
            ASSERT_EQ(row[0], carrier);
            const double saving = std::stod(row[5]);
            EXPECT_LE(saving, last_saving) << row[2];
            EXPECT_NEAR(saving, base - std::stod(row[4]), 1e-9) << row[2];
            last_saving = saving;
        }
    }
    const std::size_t n = rows.size();
    ASSERT_GE(n, 3u);
    EXPECT_EQ(rows[n - 2][1], "最安の事業者");
    EXPECT_EQ(rows[n - 1][1], "通話ごとの最安");
    EXPECT_EQ(rows[n - 1][5], "");
}

TEST(PlansCsv, ByteOrderMarkOnlyWhenAsked) {
    const Ran plain = run_args({"--log", "-", "--plans", "--csv"}, "3,0,0\n");
    const Ran marked = run_args({"--log", "-", "--plans", "--csv", "--bom"}, "3,0,0\n");
    EXPECT_EQ(plain.out.rfind("事業者,", 0), 0u);
    EXPECT_EQ(marked.out, "\xEF\xBB\xBF" + plain.out);
}

// The text form: the fee line, figures in the locale, a year discount as a condition, the best
// combination, and the bound with its note.
TEST(PlansText, SaysWhatTheFiguresAre) {
    const Ran ran = run_args({"--log", "-", "--plans"}, "3,30～60km,平日昼間\n3,1,0\n", kGerman);
    ASSERT_EQ(ran.status, kExitOk) << ran.err;
    const std::string& out = ran.out;
    EXPECT_NE(out.find("\n\n2 calls. The built-in tariffs have no monthly fees: compare a saving "
                       "with the\nplan's fee.\n\nNTT\n"),
              std::string::npos)
        << out;
    for (const char* holds : {
             "\nNTT\n  total  saving  plans\n     60          no plan of its own\n",
             "     50      10  エリアプラス (NTT(2))\n",
             "     36      24  best: シャベリッチ\n",
             "   58,2     1,8  if you have been a customer for 2年～3年 (0088日本テレコム\n"
             "                 年々割引)\n",
             "best if you have been a customer for 3年以上: だんぜん昼割\n"
             "                 (だんぜん年割 has no effect beside だんぜん昼割)\n",
             "\n0081 東京電話\n",
             "\nWhole log\n   32,5          bound: every call with its own cheapest carrier "
             "and plans\n"
             "                 (no choice reaches this figure, as a plan binds all calls of\n"
             "                 its carrier)\n",
         }) {
        EXPECT_NE(out.find(holds), std::string::npos) << holds << "\n---\n" << out;
    }
}

// The five calls of the manual page's april.csv.
const char* const kApril = "3,市内,平日昼間\n12.5,30～60km,深夜\n1.6,1,0\n8,隣接～20km,土日夜間\n"
                           "4.5,170km～,平日昼間\n";

struct OpeningCase {
    const char* name;
    std::vector<std::string> plans; // --plan arguments
    std::string log;
    std::string opening; // the text form's lines before its first blank line
};

TELVANA_TEST_PRINTS_NAME(OpeningCase)

class PlansOpening : public ::testing::TestWithParam<OpeningCase> {};

// The text form opens with the choice: carrier, plans, total and what it saves against the
// cheapest carrier without a plan; ties and the year discounts after it; then the calls and the
// details. An empty log has that sentence only.
TEST_P(PlansOpening, GivesTheChoiceFirst) {
    const OpeningCase& c = GetParam();
    std::vector<std::string> args = {"--log", "-", "--plans"};
    for (const std::string& plan : c.plans) {
        args.insert(args.end(), {"--plan", plan});
    }
    const Ran ran = run_args(args, c.log, kC);
    ASSERT_EQ(ran.status, kExitOk) << ran.err;
    if (c.log.empty()) {
        EXPECT_EQ(ran.out, c.opening);
        return;
    }
    EXPECT_EQ(ran.out.substr(0, ran.out.find("\n\n") + 1), c.opening) << ran.out;
    const std::string details = ran.out.substr(ran.out.find("\n\n") + 2);
    EXPECT_LT(details.find(". The built-in tariffs"), details.find('\n')) << ran.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cli, PlansOpening,
    ::testing::Values(
        OpeningCase{"PlanPays",
                    {},
                    "20,6,0\n",
                    "Choose 0077 DDI with だんぜん昼割: 352.5 yen for these calls, 70.5 yen less "
                    "than\n0081 東京電話, the cheapest carrier without a plan (423 yen).\n"},
        OpeningCase{"NoPlanPays",
                    {},
                    "3,0,0\n",
                    "No plan pays: choose 0081 東京電話 without a plan, 9 yen for these calls.\n"},
        // A plan of 0088 日本テレコム and two of 0077 DDI give the same: one plan each, and
        // 0088 comes first. The year discounts, not assumed, would give less.
        OpeningCase{"TieOfPlans",
                    {},
                    "1.5,0,0\n",
                    "Choose 0088 日本テレコム with 局番割引ワイド: 7.5 yen for these calls, 1.5 "
                    "yen\nless than 0081 東京電話, the cheapest carrier without a plan (9 yen).\n"
                    "These give the same total too: 0077 DDI with だんぜんトーク / 0077 DDI with\n"
                    "だんぜん昼割; of equal totals the one with the fewest plans is chosen, then "
                    "the\nfirst carrier in the order below, then the plans first in the options "
                    "dialog.\nA year discount below can make it less: give the years you have "
                    "been a customer\nwith --plan to count them.\n"},
        // Free calls with five carriers: no plan, and the first of them.
        OpeningCase{"AllCallsFree",
                    {},
                    "0,0,0\n0,1,2\n",
                    "No plan pays: choose NTT without a plan, 0 yen for these calls.\n"
                    "These give the same total too: 0088 日本テレコム without a plan / 0077 DDI\n"
                    "without a plan / 0070 テレウェイ without a plan / 0081 東京電話 without a "
                    "plan;\nof equal totals the one with the fewest plans is chosen, then the "
                    "first carrier\nin the order below, then the plans first in the options "
                    "dialog.\n"},
        OpeningCase{"GivenPlans",
                    {"3=3"},
                    kApril,
                    "Choose NTT with シャベリッチ: 220 yen for these calls, 26.6 yen less than\n"
                    "0081 東京電話, the cheapest carrier with no plan beyond those given (246.6 "
                    "yen).\n"},
        OpeningCase{"NoPlanBeyondTheGiven",
                    {"KDDかけどくパック"},
                    "1,1,0\n",
                    "No plan beyond those given pays: choose 001　KDD with KDDかけどくパック\n"
                    "(--plan), 5.94 yen for these calls.\n"},
        OpeningCase{"EmptyLog", {}, "", "The log has no calls, so there is nothing to choose.\n"}),
    CaseName());

// The saving is the exact difference of the two carriers' sums, shown to the places of their
// totals: 246.6 − 220 in doubles is 26.599999999999994.
TEST(PlansSaving, IsTheDifferenceOfTheExactSums) {
    const std::vector<Call> april = {{3, 0, 0}, {12.5, 3, 2}, {1.6, 1, 0}, {8, 1, 1}, {4.5, 6, 0}};
    ExactSum tokyo, ntt;
    for (const Call& c : april) {
        tokyo.add(cli_test::engine_charge(c.minutes, c.u_far, c.u_zone, {})[4]);
        ntt.add(cli_test::engine_charge(c.minutes, c.u_far, c.u_zone, {40})[0]);
    }
    ASSERT_EQ(tokyo.value(), 246.6);
    ASSERT_EQ(ntt.value(), 220.0);
    ASSERT_NE(tokyo.value() - ntt.value(), 26.6);

    const Ran csv = run_args({"--log", "-", "--plans", "--csv"}, log_of(april), kC);
    ASSERT_EQ(csv.status, kExitOk) << csv.err;
    const std::vector<std::vector<std::string>> rows = csv_rows(csv.out);
    ASSERT_GE(rows.size(), 3u);
    const std::vector<std::string>& cheapest = rows[rows.size() - 2];
    EXPECT_EQ(cheapest, (std::vector<std::string>{carrier_name(0), "最安の事業者", "シャベリッチ",
                                                  "", "220", "26.6"}));

    const Ran text = run_args({"--log", "-", "--plans"}, log_of(april), kGerman);
    EXPECT_EQ(text.out.rfind("Choose NTT with シャベリッチ: 220 yen for these calls, 26,6 yen "
                             "less than\n0081 東京電話, the cheapest carrier without a plan "
                             "(246,6 yen).\n\n",
                             0),
              0u)
        << text.out;
}

std::string repeated(const std::string& line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += line;
    }
    return out;
}

const std::vector<std::string> kPlansArgs = {"--log", "-", "--plans"};

struct WidthCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
};

TELVANA_TEST_PRINTS_NAME(WidthCase)

class PlansTextWidth : public ::testing::TestWithParam<WidthCase> {};

// Every line fits a terminal of 80 columns, the long texts (the fee line, the year conditions,
// the bound's note) wrapped at their spaces and going on in their own column, with no word lost.
TEST_P(PlansTextWidth, StaysWithin80Columns) {
    const WidthCase& c = GetParam();
    const Ran ran = run_args(c.args, c.input, kGerman);
    ASSERT_EQ(ran.status, kExitOk) << ran.err;
    std::istringstream lines(ran.out);
    std::string words;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(display_width(line), 80) << line << "\n---\n" << ran.out;
        std::istringstream split(line);
        for (std::string word; split >> word;) {
            words += word + ' ';
        }
    }
    for (const char* text :
         {"compare a saving with the plan's fee.",
          "(no choice reaches this figure, as a plan binds all calls of its carrier)",
          "if you have been a customer for 1ヶ月～1年 (0077第二電電 だんぜん年割)"}) {
        EXPECT_NE(words.find(text), std::string::npos) << text << "\n---\n" << ran.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cli, PlansTextWidth,
    ::testing::Values(WidthCase{"EveryBand", kPlansArgs, log_of(kCalls)},
                      WidthCase{"HeldPlans",
                                {"--log", "-", "--plans", "--plan", "3=3", "--plan", "2=15"},
                                log_of(kCalls)},
                      // Totals of many digits leave the texts a narrower column.
                      WidthCase{"WideFigures", kPlansArgs, repeated("123456789.123,6,0\n", 3)}),
    CaseName());

struct PlansRefusal {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    int status;
    const char* err_holds;
};

TELVANA_TEST_PRINTS_NAME(PlansRefusal)

class PlansRefused : public ::testing::TestWithParam<PlansRefusal> {};

// Nothing on standard output; the cause on standard error.
TEST_P(PlansRefused, GivesNoTotals) {
    const PlansRefusal& c = GetParam();
    const Ran ran = run_args(c.args, c.input);
    EXPECT_EQ(ran.status, c.status);
    EXPECT_EQ(ran.out, "");
    EXPECT_NE(ran.err.find(c.err_holds), std::string::npos) << ran.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cli, PlansRefused,
    ::testing::Values(
        PlansRefusal{"BadLine", kPlansArgs, "3,0,0\n# c\n3,9,0\n", kExitFailure,
                     "standard input, line 3: DISTANCE \"9\" is not a distance band"},
        PlansRefusal{"ChargeOutOfRange", kPlansArgs, "3,0,0\n1e307,6,0\n", kExitFailure,
                     "line 2: a charge is out of range"},
        // Each charge is finite, their sum is not.
        PlansRefusal{"TotalOutOfRange", kPlansArgs, repeated("1e306,6,0\n", 10), kExitFailure,
                     "a total is out of range; no totals"},
        PlansRefusal{"WithoutLog", {"--plans"}, "", kExitUsage, "--plans goes with --log FILE"},
        PlansRefusal{
            "WithBatch", {"--batch", "--plans"}, "", kExitUsage, "--plans goes with --log"},
        PlansRefusal{"WithRange",
                     {"--range", "0:1:1", "--plans"},
                     "",
                     kExitUsage,
                     "--plans goes with --log"},
        // シャベリッチ and エリアプラス as given: a record the dialog never holds.
        PlansRefusal{"ShaberichBesideNtt2",
                     {"--log", "-", "--plans", "--plan", "シャベリッチ", "--plan", "エリアプラス"},
                     "3,0,0\n",
                     kExitUsage,
                     "never holds シャベリッチ beside a plan of NTT(2)"},
        PlansRefusal{"UnreadableFile",
                     {"--log", "/nonexistent/calls.csv", "--plans"},
                     "",
                     kExitUsage,
                     "cannot open \"/nonexistent/calls.csv\""}),
    CaseName());

} // namespace
