// telvana-calc --cheapest: the runs of whole seconds against every second's call, the intervals of
// every length against single calls on each side of every boundary, the printed lengths run as
// single calls, rows chained at one boundary text, the CSV's exact call lengths, 80 columns, and
// the options.

#include "cli/arguments.h"
#include "cli/cheapest.h"
#include "cli/cli_text.h"
#include "cli/run.h"
#include "cli/single_call.h"
#include "cli_test_support.h"
#include "rules/charges.h"

#include "platform/numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace telvana;
using namespace telvana::cli;
using cli_test::CaseName;

const QLocale kC(QLocale::C);
constexpr double kInf = std::numeric_limits<double>::infinity();

struct CheapestCase {
    const char* name;
    int u_far;
    int u_zone;
    PlanRecord plans;
    const char* range; // "" for the default span
};

TELVANA_TEST_PRINTS_NAME(CheapestCase)

std::vector<std::string> arguments_of(const CheapestCase& c) {
    std::vector<std::string> args = {"--cheapest", "--distance", std::to_string(c.u_far), "--time",
                                     std::to_string(c.u_zone)};
    if (*c.range != '\0') {
        args.insert(args.end(), {"--range", c.range});
    }
    for (int slot = 0; slot < kPlanSlots; ++slot) {
        const double code = c.plans[static_cast<std::size_t>(slot)];
        if (code != 0) {
            args.push_back("--plan=" + std::to_string(slot) + "=" + detail::shortest_text(code));
        }
    }
    return args;
}

using cli_test::Ran;

Ran run_with(const std::vector<std::string>& args, const QLocale& locale = kC) {
    return cli_test::run_args(args, "", locale);
}

Request request_of(const CheapestCase& c) {
    const Outcome<Request> parsed = parse_arguments(arguments_of(c), kC);
    EXPECT_TRUE(cli_test::Holds(parsed));
    return std::holds_alternative<Request>(parsed) ? std::get<Request>(parsed) : Request{};
}

// The request of a case with --every-length, or without it.
Request request_of(const CheapestCase& c, CallLengths lengths) {
    Request request = request_of(c);
    request.every_length = lengths == CallLengths::Every;
    return request;
}

std::vector<CheapestInterval> intervals_of(const Request& request) {
    if (!request.every_length) {
        const Outcome<std::vector<CheapestInterval>> runs =
            request_seconds(request, request.range->from, request.range->to, "test");
        EXPECT_TRUE(cli_test::Holds(runs));
        return std::holds_alternative<Error>(runs) ? std::vector<CheapestInterval>{}
                                                   : std::get<std::vector<CheapestInterval>>(runs);
    }
    const Outcome<StepLines> lines =
        request_steps(request, request.range->from, request.range->to, "test");
    EXPECT_TRUE(cli_test::Holds(lines));
    if (!std::holds_alternative<StepLines>(lines)) {
        return {};
    }
    return cheapest_intervals(std::get<StepLines>(lines), request.range->to);
}

// The arguments of a case, with --every-length for every length.
std::vector<std::string> arguments_of(const CheapestCase& c, CallLengths lengths) {
    std::vector<std::string> args = arguments_of(c);
    if (lengths == CallLengths::Every) {
        args.push_back("--every-length");
    }
    return args;
}

constexpr CallLengths kBothLengths[] = {CallLengths::WholeSeconds, CallLengths::Every};

const char* name_of(CallLengths lengths) {
    return lengths == CallLengths::Every ? "every length" : "whole seconds";
}

// The cheapest carriers and their charge of a single call.
struct Single {
    unsigned carriers;
    double lowest;
};

Single single(const Request& request, double minutes) {
    const Charge charge =
        cli_test::engine_charge(minutes, request.u_far, request.u_zone, request.plans);
    return {cheapest_carriers(charge), *std::min_element(charge.begin(), charge.end())};
}

class Cheapest : public ::testing::TestWithParam<CheapestCase> {};

// The intervals cover the span without gaps, and a single call on either side of every boundary,
// at every boundary and at every whole second (and just past it, where units begin) has the
// interval's carriers and a charge within its range.
TEST_P(Cheapest, IntervalsAgreeWithSingleCalls) {
    const Request request = request_of(GetParam(), CallLengths::Every);
    const std::vector<CheapestInterval> intervals = intervals_of(request);
    ASSERT_FALSE(intervals.empty());
    EXPECT_SAME_DOUBLE(intervals.front().first, request.range->from);
    EXPECT_SAME_DOUBLE(intervals.back().last, request.range->to);
    const auto holds = [&](const CheapestInterval& interval, double minutes) {
        const Single call = single(request, minutes);
        EXPECT_EQ(call.carriers, interval.carriers) << telvana_test::describe(minutes);
        EXPECT_LE(interval.low, call.lowest) << telvana_test::describe(minutes);
        EXPECT_GE(interval.high, call.lowest) << telvana_test::describe(minutes);
    };
    for (std::size_t i = 0; i < intervals.size(); ++i) {
        const CheapestInterval& interval = intervals[i];
        ASSERT_LE(interval.first, interval.last) << i;
        holds(interval, interval.first);
        holds(interval, interval.last);
        if (i + 1 < intervals.size()) {
            const CheapestInterval& next = intervals[i + 1];
            EXPECT_SAME_DOUBLE(std::nextafter(interval.last, kInf), next.first) << i;
            EXPECT_NE(interval.carriers, next.carriers) << i;
            holds(next, std::nextafter(interval.last, kInf));
        }
        if (i > 0) {
            holds(intervals[i - 1], std::nextafter(interval.first, -kInf));
        }
    }
    std::size_t at = 0;
    for (double second = std::ceil(request.range->from * 60); second / 60 <= request.range->to;
         second += 1) {
        for (const double past : {0.0, 1e-12, 1e-10, 1e-9, 3e-9, 1e-8, 3e-8, 1e-7, 0.5}) {
            const double minutes = second / 60 + past;
            if (minutes < request.range->from || minutes > request.range->to) {
                continue;
            }
            while (intervals[at].last < minutes) {
                ++at;
            }
            while (at > 0 && intervals[at].first > minutes) {
                --at;
            }
            holds(intervals[at], minutes);
        }
    }
}

// Every whole second over FROM up to TO, called alone, has its run's carriers and a charge within
// its range, and the range is that of its seconds; runs follow each other second by second with
// other carriers, no call of a fraction of a second among them; and each second's carriers are
// those of the interval of every length that holds it.
TEST_P(Cheapest, WholeSecondsAgreeWithEachCall) {
    const Request request = request_of(GetParam(), CallLengths::WholeSeconds);
    const std::vector<CheapestInterval> runs = intervals_of(request);
    const std::vector<CheapestInterval> every =
        intervals_of(request_of(GetParam(), CallLengths::Every));
    ASSERT_FALSE(runs.empty());
    ASSERT_FALSE(every.empty());
    const double from = request.range->from;
    const double to = request.range->to;
    EXPECT_GT(runs.front().first, from);
    EXPECT_LE(std::nextafter(runs.front().first - 1.0 / 60, -kInf), from);
    EXPECT_LE(runs.back().last, to);
    EXPECT_GT((std::round(runs.back().last * 60) + 1) / 60, to);
    std::size_t holding = 0; // the interval of every length that holds the second
    double second = std::round(runs.front().first * 60);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const CheapestInterval& run = runs[i];
        SCOPED_TRACE("run " + std::to_string(i));
        EXPECT_SAME_DOUBLE(run.first, second / 60);
        ASSERT_LE(run.first, run.last);
        if (i > 0) {
            EXPECT_NE(run.carriers, runs[i - 1].carriers);
        }
        double low = kInf;
        double high = -kInf;
        for (; second / 60 <= run.last; second += 1) {
            const double minutes = second / 60;
            const Single call = single(request, minutes);
            EXPECT_EQ(call.carriers, run.carriers) << second << " s";
            low = std::min(low, call.lowest);
            high = std::max(high, call.lowest);
            while (every[holding].last < minutes) {
                ++holding;
            }
            EXPECT_EQ(every[holding].carriers, run.carriers) << second << " s";
        }
        EXPECT_SAME_DOUBLE(run.last, (second - 1) / 60);
        EXPECT_SAME_DOUBLE(run.low, low);
        EXPECT_SAME_DOUBLE(run.high, high);
    }
}

// A row of the text table.
struct Row {
    std::string over; // "0" of "0超", or FROM of the first row of every length
    std::string upto; // "24" of "～24"
    std::string first;
    std::string last;
    double low;
    double high;
    std::string carriers;
};

// The rows of a text table, a row's carriers gathered from the lines they go on over (after a
// line ending in " /").
std::vector<Row> rows_of(const std::string& table, const QLocale& locale) {
    static const std::regex row("^ *(\\S+)～(\\S+) +(\\S+)～(\\S+) +(\\S+?)(～(\\S+))? +(\\S.*)$");
    std::vector<Row> rows;
    std::istringstream lines(table);
    std::string line;
    std::getline(lines, line); // the heads
    for (std::string next; std::getline(lines, line);) {
        while (line.size() > 2 && line.compare(line.size() - 2, 2, " /") == 0 &&
               std::getline(lines, next)) {
            line += " " + next.substr(next.find_first_not_of(' '));
        }
        std::smatch match;
        if (!std::regex_match(line, match, row)) {
            ADD_FAILURE() << "not a row: " << line;
            continue;
        }
        const double low = read_number(QString::fromStdString(match[5]), locale).value_or(-1);
        const double high = match[7].matched
                                ? read_number(QString::fromStdString(match[7]), locale).value_or(-1)
                                : low;
        rows.push_back({match[1], match[2], match[3], match[4], low, high, match[8]});
    }
    return rows;
}

// The carriers marked 最安 by a single call of the human mode, and their charge.
Single marked(const std::vector<std::string>& args, const QLocale& locale) {
    const Ran ran = run_with(args, locale);
    EXPECT_EQ(ran.status, kExitOk) << ran.err;
    Single found{0, -1};
    std::istringstream lines(ran.out);
    std::string line;
    for (std::size_t comp = 0; std::getline(lines, line); ++comp) {
        const std::string mark = std::string("  ") + kCheapestMark;
        if (line.size() > mark.size() &&
            line.compare(line.size() - mark.size(), mark.size(), mark) == 0) {
            line.erase(line.size() - mark.size());
            found.carriers |= 1u << comp;
            found.lowest =
                read_number(QString::fromStdString(line.substr(line.rfind(' ') + 1)), locale)
                    .value_or(-1);
        }
    }
    return found;
}

// Both call lengths printed in a row, given to telvana-calc as a single call, are charged as the
// row says: its carriers the cheapest, at a charge within its range.
TEST_P(Cheapest, PrintedLengthsGiveTheChargesShown) {
    const CheapestCase& c = GetParam();
    for (const auto& [locale, lengths] :
         {std::pair(kC, CallLengths::WholeSeconds), std::pair(kC, CallLengths::Every),
          std::pair(QLocale(QLocale::German, QLocale::Germany), CallLengths::WholeSeconds),
          std::pair(QLocale(QLocale::German, QLocale::Germany), CallLengths::Every)}) {
        SCOPED_TRACE(name_of(lengths));
        std::vector<std::string> args = arguments_of(c, lengths);
        if (*c.range != '\0') {
            args[6] = write_number(request_of(c).range->from, locale).toStdString() + ":" +
                      write_number(request_of(c).range->to, locale).toStdString();
        }
        const Ran table = run_with(args, locale);
        ASSERT_EQ(table.status, kExitOk) << table.err;
        const std::vector<Row> rows = rows_of(table.out, locale);
        EXPECT_EQ(rows.size(), intervals_of(request_of(c, lengths)).size());
        for (const Row& row : rows) {
            for (const std::string& length : {row.first, row.last}) {
                std::vector<std::string> call = args;
                if (lengths == CallLengths::Every) {
                    call.pop_back();
                }
                call.erase(call.begin()); // --cheapest
                if (*c.range != '\0') {
                    call.erase(call.begin() + 4, call.begin() + 6);
                }
                call.insert(call.begin(), length);
                const Single shown = marked(call, locale);
                EXPECT_EQ(carriers_text(shown.carriers), row.carriers) << length;
                EXPECT_LE(row.low, shown.lowest) << length;
                EXPECT_GE(row.high, shown.lowest) << length;
            }
        }
    }
}

// The CSV gives the intervals' exact first and last call lengths, each row's 超 the 以下 of the
// row before (the first row's that of FROM for whole seconds, empty for every length).
TEST_P(Cheapest, CsvHasTheExactBoundaries) {
    for (const CallLengths lengths : kBothLengths) {
        SCOPED_TRACE(name_of(lengths));
        const CheapestCase& c = GetParam();
        std::vector<std::string> args = arguments_of(c, lengths);
        args.push_back("--csv");
        const Ran csv = run_with(args);
        ASSERT_EQ(csv.status, kExitOk) << csv.err;
        const std::vector<CheapestInterval> intervals = intervals_of(request_of(c, lengths));
        std::string upto = lengths == CallLengths::Every
                               ? std::string()
                               : seconds_text(request_of(c).range->from, kC);
        std::istringstream lines(csv.out);
        std::string line;
        ASSERT_TRUE(std::getline(lines, line, '\n'));
        EXPECT_EQ(line,
                  "超（秒）,以下（秒）,最初（分）,最後（分）,最安,最低料金（円）,最高料金（円）\r");
        for (const CheapestInterval& interval : intervals) {
            ASSERT_TRUE(std::getline(lines, line, '\n'));
            ASSERT_FALSE(line.empty());
            EXPECT_EQ(line.back(), '\r');
            std::vector<std::string> fields;
            std::stringstream split(line.substr(0, line.size() - 1));
            for (std::string field; std::getline(split, field, ',');) {
                fields.push_back(field);
            }
            ASSERT_EQ(fields.size(), 7u) << line;
            EXPECT_SAME_DOUBLE(detail::read_plain_number(fields[2]).value_or(-1), interval.first);
            EXPECT_SAME_DOUBLE(detail::read_plain_number(fields[3]).value_or(-1), interval.last);
            EXPECT_EQ(fields[4], carriers_text(interval.carriers));
            EXPECT_EQ(fields[0], upto) << line;
            upto = fields[1];
        }
        EXPECT_FALSE(std::getline(lines, line)) << "more rows than intervals";
    }
}

// In the text table each row's 超 is the 以下 of the row before as printed, from FROM on (for
// every length the first row starts at FROM itself); whole seconds' rows span a second or more
// and fit 80 columns.
TEST_P(Cheapest, TextRowsFollowEachOther) {
    const CheapestCase& c = GetParam();
    for (const CallLengths lengths : kBothLengths) {
        SCOPED_TRACE(name_of(lengths));
        const Ran table = run_with(arguments_of(c, lengths));
        ASSERT_EQ(table.status, kExitOk) << table.err;
        const std::vector<Row> rows = rows_of(table.out, kC);
        ASSERT_FALSE(rows.empty());
        const Range span = *request_of(c).range;
        std::string upto = seconds_text(span.from, kC);
        for (const Row& row : rows) {
            EXPECT_EQ(row.over, upto + (&row == &rows.front() && lengths == CallLengths::Every
                                            ? std::string()
                                            : std::string("超")));
            if (lengths == CallLengths::WholeSeconds) {
                const double over = detail::read_plain_number(upto).value_or(-1);
                const double last = detail::read_plain_number(row.upto).value_or(-1);
                EXPECT_EQ(last, std::floor(last)) << row.upto;
                EXPECT_GE(last - over, 1) << row.over << "～" << row.upto;
            }
            upto = row.upto;
        }
        if (lengths == CallLengths::WholeSeconds) {
            EXPECT_EQ(upto, seconds_text(std::floor(span.to * 60) / 60, kC));
            std::istringstream lines(table.out);
            for (std::string line; std::getline(lines, line);) {
                EXPECT_LE(display_width(line), 80) << line;
            }
        } else {
            EXPECT_EQ(upto, seconds_text(span.to, kC));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cli, Cheapest,
    ::testing::Values(CheapestCase{"LocalDefaultSpan", 0, 0, {}, ""},
                      CheapestCase{"AdjacentWeekday", 1, 0, {}, "0:10"},
                      CheapestCase{"AdjacentLateNight", 1, 2, {}, "0:6"},
                      CheapestCase{"AdjacentFromMidway", 1, 1, {}, "2.25:7.5"},
                      CheapestCase{"FarBandKddSixSeconds", 6, 0, {}, "0:5"},
                      CheapestCase{"HeartLineSplitAtTen", 0, 0, {0, 0, 0, 0, 0, 25, 0, 0}, "8:12"},
                      CheapestCase{"TimePlusLateNight", 0, 2, {0, 1, 0, 0, 0, 0, 0, 0}, "0:15"},
                      CheapestCase{"AreaPlusAdjacent", 1, 0, {0, 2, 0, 0, 0, 0, 0, 0}, "0:6"},
                      CheapestCase{"DanzenHiruwari", 3, 0, {0, 0, 0, 0, 99, 0, 0, 0}, "0:8"},
                      CheapestCase{"EveryPlanSlot", 4, 1, {10, 2, 15, 5, 12.5, 15, 10, 3}, "0:6"},
                      CheapestCase{"KddAndTokyoEveryHalfMinute", 4, 0, {}, "0:30"},
                      CheapestCase{"WideFiguresAtTheSpansEnd", 4, 0, {}, "9995:10000"}),
    CaseName());

// In 隣接～20km on weekdays the cheapest carrier changes six times in the first 3.2 minutes; by
// whole seconds from the first one on, with the minutes of those seconds.
TEST(CheapestTable, AdjacentWeekdayAlternates) {
    const Ran ran = run_with({"--cheapest", "--range", "0:4", "--distance", "隣接～20km"});
    ASSERT_EQ(ran.status, kExitOk) << ran.err;
    EXPECT_EQ(ran.out, "利用時間（秒）  利用時間（分）    料金（円）  最安\n"
                       "      0超～78     0.01667～1.3       5～8.58  001　KDD\n"
                       "     78超～90     1.31667～1.5             9  0081 東京電話\n"
                       "     90超～126    1.51667～2.1  10.56～13.86  001　KDD\n"
                       "    126超～180    2.11667～3            14.4  0081 東京電話\n"
                       "    180超～192    3.01667～3.2  20.46～21.12  001　KDD\n"
                       "    192超～240    3.21667～4            21.6  0081 東京電話\n");
}

// --every-length keeps the table of every call length, the 0-yen moment and 東京電話's 7.2 yen
// for a hair past 90 seconds among them; a row starts where the one before ends as printed.
TEST(CheapestTable, EveryLengthKeepsTheIntervalsOfEveryLength) {
    const Ran ran =
        run_with({"--cheapest", "--range", "0:4", "--distance", "隣接～20km", "--every-length"});
    ASSERT_EQ(ran.status, kExitOk) << ran.err;
    EXPECT_EQ(ran.out, "      利用時間（秒）       利用時間（分）    料金（円）  最安\n"
                       "        0～0.0000009             0～1E-08             0  NTT / 0088 "
                       "日本テレコム / 0077 DDI / 0070 テレウェイ / 0081 東京電話\n"
                       "0.0000009超～78            1.5E-08～1.3         5～8.58  001　KDD\n"
                       "       78超～90       1.3000000001～1.5          7.2～9  0081 東京電話\n"
                       "       90超～126       1.500000015～2.1    10.56～13.86  001　KDD\n"
                       "      126超～180      2.1000000001～3              14.4  0081 東京電話\n"
                       "      180超～192       3.000000015～3.2    20.46～21.12  001　KDD\n"
                       "      192超～240      3.2000000001～4              21.6  0081 東京電話\n");
}

// At 60～100km 東京電話 alone is the cheapest for a fraction of a microsecond past every half
// minute: a row of every length, of no whole second. The row after it starts at that moment, in
// the table and in the CSV.
TEST(CheapestTable, SliversChainedForEveryLengthAndGoneForWholeSeconds) {
    const std::vector<std::string> args = {"--cheapest", "--range", "0:1", "--distance",
                                           "60～100km"};
    const Ran seconds = run_with(args);
    ASSERT_EQ(seconds.status, kExitOk) << seconds.err;
    EXPECT_EQ(seconds.out,
              "利用時間（秒）  利用時間（分）  料金（円）  最安\n"
              "       0超～24    0.01667～0.4      5～7.2  001　KDD\n"
              "      24超～30    0.41667～0.5           9  0081 東京電話 / 001　KDD\n"
              "      30超～54    0.51667～0.9  10.8～16.2  001　KDD\n"
              "      54超～60    0.91667～1            18  0081 東京電話 / 001　KDD\n");
    std::vector<std::string> every = args;
    every.push_back("--every-length");
    const Ran text = run_with(every);
    ASSERT_EQ(text.status, kExitOk) << text.err;
    EXPECT_NE(text.out.find("\n        30超～30.0000003 "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("\n30.0000003超～54 "), std::string::npos) << text.out;
    every.push_back("--csv");
    const Ran csv = run_with(every);
    ASSERT_EQ(csv.status, kExitOk) << csv.err;
    EXPECT_NE(csv.out.find("\r\n30,30.0000003,0.5000000001,"), std::string::npos) << csv.out;
    EXPECT_NE(csv.out.find("\r\n30.0000003,54,0.500000005,"), std::string::npos) << csv.out;
}

// Long calls have wide figures: a tie's carriers go on under the first line, within 80 columns.
TEST(CheapestTable, WideRowsKeepTo80Columns) {
    const Ran ran = run_with({"--cheapest", "--range", "9999:10000", "--distance", "60～100km"});
    ASSERT_EQ(ran.status, kExitOk) << ran.err;
    std::size_t end = 0;
    for (int line = 0; line < 4; ++line) {
        end = ran.out.find('\n', end) + 1;
    }
    EXPECT_EQ(ran.out.substr(0, end),
              "  利用時間（秒）      利用時間（分）          料金（円）  最安\n"
              "599940超～599964  9999.01667～9999.4  179983.8～179989.2  001　KDD\n"
              "599964超～599970  9999.41667～9999.5              179991  0081 東京電話 /\n"
              "                                                          001　KDD\n");
}

struct RefusalCase {
    const char* name;
    std::vector<std::string> args;
    const char* err_holds;
};

TELVANA_TEST_PRINTS_NAME(RefusalCase)

class CheapestRefused : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(CheapestRefused, AsAUsageErrorWithNothingOnStandardOutput) {
    const RefusalCase& c = GetParam();
    const Ran ran = run_with(c.args);
    EXPECT_EQ(ran.status, kExitUsage);
    EXPECT_EQ(ran.out, "");
    EXPECT_NE(ran.err.find(c.err_holds), std::string::npos) << ran.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cli, CheapestRefused,
    ::testing::Values(
        RefusalCase{"WithStep", {"--cheapest", "--range", "0:10:1"}, "is not FROM:TO"},
        RefusalCase{"NotANumber", {"--cheapest", "--range", "0:x"}, "TO \"x\" is not a number"},
        RefusalCase{"EmptySpan", {"--cheapest", "--range", "3:3"}, "TO above FROM"},
        RefusalCase{"Reversed", {"--cheapest", "--range", "5:3"}, "TO above FROM"},
        RefusalCase{"TooWide", {"--cheapest", "--range", "0:10001"}, "at most 10000 minutes"},
        RefusalCase{"TooFarOut", {"--cheapest", "--range", "1e13:1.0000000001e13"}, "within"},
        RefusalCase{"WithMinutes", {"3", "--cheapest"}, "--cheapest takes"},
        RefusalCase{"WithBatch", {"--cheapest", "--batch"}, "--cheapest takes"},
        RefusalCase{"WithChart", {"--cheapest", "--chart", "a.svg"}, "--cheapest takes"},
        RefusalCase{"BomWithoutCsv", {"--cheapest", "--bom"}, "--bom goes with --csv"},
        RefusalCase{"EveryLengthWithACall", {"3", "--every-length"}, "--every-length goes with"},
        RefusalCase{"EveryLengthWithARange",
                    {"--range", "0:3:1", "--every-length"},
                    "--every-length goes with"},
        RefusalCase{"NoWholeSecond", {"--cheapest", "--range", "0.5:0.51"}, "no whole second"}),
    CaseName());

// Without --range the table covers 0 to 60 minutes; --bom puts the byte-order mark first.
TEST(CheapestTable, DefaultSpanAndBom) {
    const Outcome<Request> parsed = parse_arguments({"--cheapest"}, kC);
    ASSERT_TRUE(cli_test::Holds(parsed));
    const Request& request = std::get<Request>(parsed);
    EXPECT_EQ(request.action, Action::Cheapest);
    EXPECT_SAME_DOUBLE(request.range->from, 0.0);
    EXPECT_SAME_DOUBLE(request.range->to, 60.0);

    const Ran ran = run_with({"--cheapest", "--csv", "--bom", "--range", "0:1"});
    ASSERT_EQ(ran.status, kExitOk) << ran.err;
    EXPECT_EQ(ran.out.rfind("\xEF\xBB\xBF超（秒）,", 0), 0u);
}

} // namespace
