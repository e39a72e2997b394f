// telvana-calc --profile FILE: a usage profile is the log with each row written out COUNT times,
// in every mode that reads a log (totals, --plans, their CSV), byte for byte; and the refusals of
// a bad row, naming its line.

#include "cli/run.h"
#include "cli_test_support.h"

#include "rules/log_reading.h"
#include "rules/profile_line.h"

#include "numbers/utf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace telvana::cli;
using cli_test::CaseName;
using cli_test::Ran;
using cli_test::run_args;

struct Row {
    std::string count;
    std::string rest; // MINUTES,DISTANCE,TIME as the profile writes it
};

struct ProfileCase {
    const char* name;
    std::string header; // the profile's first line, or empty
    std::vector<Row> rows;
};

TELVANA_TEST_PRINTS_NAME(ProfileCase)

std::string profile_of(const ProfileCase& c) {
    std::string text = c.header.empty() ? std::string() : c.header + "\r\n";
    for (const Row& row : c.rows) {
        text += row.count + "," + row.rest + "\r\n";
    }
    return text;
}

// Each row written out as many times as it counts, in the profile's order.
std::string expanded_log(const ProfileCase& c) {
    std::string text = "分,距離,時間帯\n";
    for (const Row& row : c.rows) {
        const ProfileCount count = read_profile_count(row.count);
        for (unsigned i = 0; i < count.count; ++i) {
            text += row.rest + "\n";
        }
    }
    return text;
}

class ProfileAsLog : public ::testing::TestWithParam<ProfileCase> {};

// The totals, each plan's saving, the choice and the bound: the very bytes of the expanded log's
// report, in text and CSV, in the C locale and in German.
TEST_P(ProfileAsLog, ReportsTheExpandedLog) {
    const ProfileCase& c = GetParam();
    const std::vector<std::vector<std::string>> modes = {
        {}, {"--plans"}, {"--plans", "--csv"}, {"--csv"}, {"--plans", "--plan", "3=3"}};
    for (const QLocale& locale :
         {QLocale(QLocale::C), QLocale(QLocale::German, QLocale::Germany)}) {
        for (const std::vector<std::string>& mode : modes) {
            std::vector<std::string> profile_args = {"--profile", "-"};
            std::vector<std::string> log_args = {"--log", "-"};
            profile_args.insert(profile_args.end(), mode.begin(), mode.end());
            log_args.insert(log_args.end(), mode.begin(), mode.end());
            const Ran profile = run_args(profile_args, profile_of(c), locale);
            const Ran log = run_args(log_args, expanded_log(c), locale);
            ASSERT_EQ(profile.status, kExitOk) << profile.err;
            ASSERT_EQ(log.status, kExitOk) << log.err;
            EXPECT_EQ(profile.out, log.out) << locale.name().toStdString();
            EXPECT_EQ(profile.err, "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cli, ProfileAsLog,
    ::testing::Values(
        ProfileCase{"TypicalMonth",
                    "回数,利用時間,距離区分,時間帯",
                    {{"30", "3,市内,平日昼間"}, {"8", "15,60～100km,土日夜間"}}},
        ProfileCase{"EnglishHeaderAndWaveDash",
                    "COUNT,MINUTES,DISTANCE,TIME",
                    {{"12", "1.6,隣接〜20km,深夜"}, {"1", "12.5,30～60km,深夜"}}},
        // 0.1 minutes 10000 times over: the exact sum of every charge, as the log's.
        ProfileCase{"LargestRowOfFractions", "", {{"10000", "0.1,6,0"}, {"3", "0.7,2,1"}}},
        ProfileCase{"FullWidthAndPositions",
                    "",
                    {{"３０", "３.５,1,0"}, {"2.0", "0,0,2"}, {" 7 ", "4.5,170km～,平日昼間"}}},
        ProfileCase{"EveryBand",
                    "回数,分,距離,時間帯",
                    {{"5", "3,0,0"},
                     {"4", "7,1,1"},
                     {"3", "2.5,2,2"},
                     {"2", "9,3,0"},
                     {"6", "1.1,4,1"},
                     {"9", "20,5,2"},
                     {"1", "60,6,0"}}},
        ProfileCase{"NoRows", "回数,利用時間,距離区分,時間帯", {}}),
    CaseName());

// A profile in each encoding a log may have, as Notepad and Excel save it: the report of the
// same rows in UTF-8.
TEST(ProfileEncodings, ReadAsALogIs) {
    const std::string utf8 = "30,3,市内,平日昼間\r\n8,15,60～100km,土日夜間\r\n";
    const auto utf16 = [&](bool big_endian) {
        std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
        for (const char16_t unit : telvana::utf8_to_utf16(utf8)) {
            const char high = static_cast<char>(unit >> 8);
            const char low = static_cast<char>(unit & 0xFF);
            bytes += big_endian ? std::string{high, low} : std::string{low, high};
        }
        return bytes;
    };
    // Code page 932, as iconv -t CP932 writes the same text.
    const std::string shift_jis =
        "30,3,\x8e\x73\x93\xe0,\x95\xbd\x93\xfa\x92\x8b\x8a\xd4\r\n"
        "8,15,60\x81\x60\x31\x30\x30km,\x93\x79\x93\xfa\x96\xe9\x8a\xd4\r\n";
    const Ran expected = run_args({"--profile", "-", "--plans", "--csv"}, utf8);
    ASSERT_EQ(expected.status, kExitOk) << expected.err;
    for (const auto& [name, bytes] :
         std::vector<std::pair<std::string, std::string>>{{"Utf8Mark", "\xEF\xBB\xBF" + utf8},
                                                          {"Utf16Le", utf16(false)},
                                                          {"Utf16Be", utf16(true)},
                                                          {"ShiftJis", shift_jis}}) {
        const Ran ran = run_args({"--profile", "-", "--plans", "--csv"}, bytes);
        EXPECT_EQ(ran.status, kExitOk) << name << ": " << ran.err;
        EXPECT_EQ(ran.out, expected.out) << name;
    }
}

// The rows of a profile fed in pieces of any size, a row's calls handed on at once: the same
// rows, counts and line numbers as the profile fed whole.
TEST(ProfileReading, InPiecesGivesTheRowsOfTheWhole) {
    const std::string text = "\xEF\xBB\xBF回数,利用時間,距離区分,時間帯\r\n30,3,市内,平日昼間\r\n"
                             "# 夜\r\n8,15,60～100km,土日夜間\r\n10000,0.1,6,0";
    const auto rows_of = [&](std::size_t piece) {
        std::vector<std::string> rows;
        LogReading reading(
            "p",
            [&](const LogCall& call, unsigned count) {
                rows.push_back(std::to_string(count) + "*" + std::to_string(call.minutes) + "*" +
                               std::to_string(call.u_far) + "*" + std::to_string(call.u_zone));
                return true;
            },
            nullptr, LogForm::Profile);
        for (std::size_t at = 0; at < text.size(); at += piece) {
            EXPECT_TRUE(reading.feed(std::string_view(text).substr(at, piece)));
        }
        EXPECT_TRUE(reading.finish());
        return rows;
    };
    const std::vector<std::string> whole = rows_of(text.size());
    ASSERT_EQ(whole.size(), 3u);
    EXPECT_EQ(whole[2], "10000*0.100000*6*0");
    for (const std::size_t piece : {1u, 2u, 3u, 7u, 64u}) {
        EXPECT_EQ(rows_of(piece), whole) << piece;
    }
}

struct BadRow {
    const char* name;
    std::string profile;
    const char* err;
};

TELVANA_TEST_PRINTS_NAME(BadRow)

class ProfileRefused : public ::testing::TestWithParam<BadRow> {};

// No totals; the row's line and what is wrong with it (a band's message goes on as a log's).
TEST_P(ProfileRefused, NamesTheLine) {
    const BadRow& c = GetParam();
    for (const char* mode : {"", "--plans"}) {
        std::vector<std::string> args = {"--profile", "-"};
        if (*mode != '\0') {
            args.push_back(mode);
        }
        const Ran ran = run_args(args, c.profile);
        EXPECT_EQ(ran.status, kExitFailure);
        EXPECT_EQ(ran.out, "");
        const std::string start = std::string("telvana-calc: ") + c.err;
        EXPECT_EQ(ran.err.substr(0, start.size()), start);
        EXPECT_EQ(ran.err.substr(ran.err.size() - 12), "; no totals\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cli, ProfileRefused,
    ::testing::Values(
        BadRow{"ZeroCalls", "回数,利用時間,距離区分,時間帯\n0,3,0,0\n",
               "standard input, line 2: COUNT \"0\" is not a whole number of calls of at least 1"},
        BadRow{
            "FractionOfACall", "3,3,0,0\n2.5,3,0,0\n",
            "standard input, line 2: COUNT \"2.5\" is not a whole number of calls of at least 1"},
        BadRow{"NegativeCount", "-2,3,0,0\n",
               "standard input, line 1: COUNT \"-2\" is not a whole number of calls of at least 1"},
        BadRow{"TooManyCalls", "# April\n10001,3,0,0\n",
               "standard input, line 2: COUNT \"10001\" is more than 10000 calls: split the row "
               "into rows of at most 10000"},
        BadRow{"LengthNotANumber", "3,3分,0,0\n",
               "standard input, line 1: MINUTES \"3分\" is not a number written with a period"},
        BadRow{"NegativeLength", "3,3,0,0\n3,-0.5,0,0\n",
               "standard input, line 2: MINUTES \"-0.5\" is negative: give a call length of 0 "
               "or more"},
        BadRow{"LogLine", "3,市内,平日昼間\n",
               "standard input, line 1: expected 4 fields (COUNT,MINUTES,DISTANCE,TIME), found 3"},
        BadRow{"BadBand", "3,3,市外,0\n",
               "standard input, line 1: DISTANCE \"市外\" is not a distance band"}),
    CaseName());

// A bad row's line keeps its number however many calls the rows before it stand for.
TEST(ProfileRefusedLine, CountsLinesNotCalls) {
    const Ran ran =
        run_args({"--profile", "-", "--plans"}, "10000,3,0,0\n10000,3,0,0\n1,1e307,6,0\n");
    EXPECT_EQ(ran.status, kExitFailure);
    EXPECT_EQ(ran.err, "telvana-calc: standard input, line 3: a charge is out of range (too many "
                       "minutes); no totals\n");
}

struct OptionRefusal {
    const char* name;
    std::vector<std::string> args;
    const char* err_holds;
};

TELVANA_TEST_PRINTS_NAME(OptionRefusal)

class ProfileOptionRefused : public ::testing::TestWithParam<OptionRefusal> {};

TEST_P(ProfileOptionRefused, ExitsWithUsage) {
    const Ran ran = run_args(GetParam().args);
    EXPECT_EQ(ran.status, kExitUsage);
    EXPECT_NE(ran.err.find(GetParam().err_holds), std::string::npos) << ran.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cli, ProfileOptionRefused,
    ::testing::Values(OptionRefusal{"WithLog",
                                    {"--profile", "a.csv", "--log", "b.csv"},
                                    "--profile does not go with --batch, --range or --log"},
                      OptionRefusal{"NoName", {"--profile", ""}, "--profile needs a file name"},
                      OptionRefusal{"WithBands",
                                    {"--profile", "a.csv", "--time", "深夜"},
                                    "--distance and --time do not go with it"},
                      OptionRefusal{
                          "ChartOfLogWithoutPlans",
                          {"--chart", "m.svg", "--log", "a.csv"},
                          "--chart with --log FILE draws what the plans save: give --plans too"},
                      OptionRefusal{"ChartWithCsv",
                                    {"--chart", "m.svg", "--profile", "a.csv", "--csv"},
                                    "--chart draws a picture; --csv does not go with it"}),
    CaseName());

} // namespace
