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
    EXPECT_EQ(out.rfind("2 calls. The built-in tariffs have no monthly fees: compare a saving "
                        "with the\nplan's fee.\n",
                        0),
              0u)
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
             "every call with its cheapest carrier and plans\n"
             "                 (a plan binds all calls of its carrier, so this figure is a\n"
             "                 bound, not a choice)\n",
         }) {
        EXPECT_NE(out.find(holds), std::string::npos) << holds << "\n---\n" << out;
    }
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
          "(a plan binds all calls of its carrier, so this figure is a bound, not a choice)",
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
