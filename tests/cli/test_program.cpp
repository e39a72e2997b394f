// The telvana-calc executable run as a user runs it: arguments, locale from the environment,
// standard input, standard output, standard error and the exit status.

#include "cli_test_support.h"

#include "engine/names.h"
#include "engine/plan.h"

#include <gtest/gtest.h>

#include <iconv.h>
#include <poll.h>
#if defined(__APPLE__)
#include <util.h> // openpty
#else
#include <pty.h>
#endif
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using cli_test::CaseName;
using cli_test::read_answer;

// Starts the built telvana-calc as a child process and checks its exit status and the bytes on its
// two output streams. Tests that need just one run call run_program, which passes the locale and
// arguments through a shell, feeds input from a temporary file and hands back a Ran. Tests that
// need a dialogue or a real terminal fork the program themselves over pipes or a pseudo-terminal.
// Case tables drive the parameterized tests, and the last part turns the commands shown in the
// README and docs into tests of their own. Temporary names come from temp_path, so test processes
// running side by side do not share files.
struct Ran {
    // The exit code, or -1 when popen failed or the shell it started did not exit normally.
    int status;
    std::string out;
    std::string err;
};

// Reads in binary, so CR LF and bytes that are not UTF-8 come through unchanged. A file that
// cannot be opened gives an empty string, which callers cannot tell from an empty file.
std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives a name and creates nothing. The process id keeps parallel test processes apart and the
// counter keeps calls within one process apart. what goes last, so a name such as "calls.svg"
// keeps the extension the program looks at.
std::string temp_path(const char* what) {
    static int serial = 0;
    return ::testing::TempDir() + "telvana-calc-" + std::to_string(getpid()) + "-" +
           std::to_string(++serial) + "-" + what;
}

// Runs the program with the given arguments (each one quoted for the shell), the locale
// variables set to locale and input on standard input.
Ran run_program(const std::vector<std::string>& args, const std::string& locale = "C.UTF-8",
                const std::string& input = "") {
    const std::string in_path = temp_path("in");
    const std::string err_path = temp_path("err");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the shell opens it for reading.
    std::ofstream(in_path, std::ios::binary) << input;

    // For the argument 3 the whole command reads LC_ALL=C.UTF-8 LANG=C.UTF-8 'PATH' '3' <'IN'
    // 2>'ERR'. LC_ALL outranks LANG and the single LC_ variables, so the tester's own settings do
    // not leak in. TELVANA_CALC_PATH must be a string literal, as it is joined to its neighbours
    // by the preprocessor's rules for adjacent literals.
    std::string command = "LC_ALL=" + locale + " LANG=" + locale + " '" TELVANA_CALC_PATH "'";
    for (const std::string& arg : args) {
        command += " '" + arg + "'"; // no argument here holds a quote
    }
    // popen gives one pipe, which carries standard output. Standard error goes to a file, so the
    // two streams stay apart and neither can block the program while the other is being read.
    command += " <'" + in_path + "' 2>'" + err_path + "'";

    Ran ran{-1, "", ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        // A fatal ASSERT needs a function returning void, so the failure is recorded here and the
        // status of -1 goes back to the caller.
        ADD_FAILURE() << "cannot run " << command;
        return ran;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        // Appending by count keeps NUL bytes and stops at what was read, as the buffer has no
        // terminator.
        ran.out.append(buffer, n);
    }
    // pclose waits for the shell to end, so it must come before the error file is read, which is
    // complete only then. It returns a wait status, from which the exit code has to be taken.
    const int status = pclose(pipe);
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ran.err = read_all(err_path);
    std::remove(in_path.c_str());
    std::remove(err_path.c_str());
    return ran;
}

TEST(Program, PrintsTheSixCarriers) {
    const Ran ran = run_program({"3"});
    EXPECT_EQ(ran.status, 0) << ran.err;
    // Figures end in column 23 when wide characters count two: "0088 日本テレコム" takes 5 + 12 = 17
    // columns, four spaces follow, then "20". Padding by bytes or by characters would break this
    // comparison.
    EXPECT_EQ(ran.out, "NTT                  10\n"
                       "0088 日本テレコム    20\n"
                       "0077 DDI             20\n"
                       "0070 テレウェイ      20\n"
                       "0081 東京電話         9  最安\n"
                       "001\u3000KDD           19.8\n");
    EXPECT_EQ(ran.err, "");
}

// One run with empty standard input. The texts are fragments to be found anywhere in a stream, so
// the rest of that stream is left open.
struct ProgramCase {
    const char* name;
    std::vector<std::string> args;
    const char* locale;
    int status;
    const char* out_holds; // nullptr: standard output stays empty
    const char* err_holds; // nullptr: standard error stays empty
};

TELVANA_TEST_PRINTS_NAME(ProgramCase)

class ProgramRun : public ::testing::TestWithParam<ProgramCase> {};

// A null pointer and an empty string differ here: null demands an empty stream, while "" would be
// found in any output and so check nothing.
TEST_P(ProgramRun, ExitStatusAndStreams) {
    const ProgramCase& c = GetParam();
    const Ran ran = run_program(c.args, c.locale);
    EXPECT_EQ(ran.status, c.status) << ran.err;
    if (c.out_holds == nullptr) {
        EXPECT_EQ(ran.out, "");
    } else {
        EXPECT_NE(ran.out.find(c.out_holds), std::string::npos) << ran.out;
    }
    if (c.err_holds == nullptr) {
        EXPECT_EQ(ran.err, "");
    } else {
        EXPECT_NE(ran.err.find(c.err_holds), std::string::npos) << ran.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cli, ProgramRun,
    ::testing::Values(
        ProgramCase{"FullWidthMinutesAndNamedBands",
                    {"１．６", "--distance", "隣接～20km", "--time", "平日昼間"},
                    "C.UTF-8",
                    0,
                    "0081 東京電話       14.4\n",
                    nullptr},
        // 〜 as a Mac's input method types it; a character that only resembles one is named.
        ProgramCase{"WaveDashInTheBand",
                    {"3", "--distance", "隣接〜20km"},
                    "C.UTF-8",
                    0,
                    "0081 東京電話      14.4  最安\n",
                    nullptr},
        ProgramCase{"WavyDashInTheBand",
                    {"3", "--distance", "隣接〰20km"},
                    "C.UTF-8",
                    2,
                    nullptr,
                    "unknown distance band \"隣接〰20km\" (U+3030 is in no band name)"},
        ProgramCase{"CommaLocaleFromTheEnvironment",
                    {"1,6", "--distance", "1"},
                    "de_DE.UTF-8",
                    0,
                    "0081 東京電話       14,4\n001\u3000KDD           10,56  最安\n",
                    nullptr},
        // Qt 6.8 warns about a locale that is not UTF-8 (C, or one not installed): not here.
        ProgramCase{"PlainCLocale", {"3"}, "C", 0, "0081 東京電話         9  最安\n", nullptr},
        ProgramCase{"PlanByNameAndCode",
                    {"3", "--distance", "1", "--plan", "Jワンズ15・ファミリー", "--plan", "3=5"},
                    "C.UTF-8",
                    0,
                    "0088 日本テレコム    16\n",
                    nullptr},
        ProgramCase{"CheapestInTheCommaLocale",
                    {"--cheapest", "--range", "0:1,5", "--distance", "1"},
                    "de_DE.UTF-8",
                    0,
                    "      78超～90    1,31667～1,5           9  0081 東京電話\n",
                    nullptr},
        ProgramCase{"Version", {"--version"}, "C.UTF-8", 0, "telvana-calc 1.4.0\n", nullptr},
        ProgramCase{"Help", {"--help"}, "C.UTF-8", 0, "Usage: telvana-calc", nullptr},
        ProgramCase{"UnknownOption",
                    {"3", "--fast"},
                    "C.UTF-8",
                    2,
                    nullptr,
                    "telvana-calc: unknown option \"--fast\""},
        ProgramCase{"UnknownOptionAfterVersion",
                    {"--version", "--bogus"},
                    "C.UTF-8",
                    2,
                    nullptr,
                    "telvana-calc: unknown option \"--bogus\""},
        ProgramCase{"UnknownOptionAfterHelp",
                    {"--help", "--bogus"},
                    "C.UTF-8",
                    2,
                    nullptr,
                    "telvana-calc: unknown option \"--bogus\""},
        // A folder given as a log says so.
        ProgramCase{"LogIsAFolder",
                    {"--log", "."},
                    "C.UTF-8",
                    2,
                    nullptr,
                    "telvana-calc: cannot open \".\": Is a directory\n"},
        ProgramCase{"MissingMinutes", {}, "C.UTF-8", 2, nullptr, "missing MINUTES"},
        ProgramCase{"MinutesNotANumber", {"three"}, "C.UTF-8", 2, nullptr, "\"three\""},
        ProgramCase{"NoNumberInCommaLocale", {"1.5.5"}, "de_DE.UTF-8", 2, nullptr, "e.g. 1,5"},
        ProgramCase{"AmbiguousPlan", {"3", "--plan", "2年～3年"}, "C.UTF-8", 2, nullptr, "7=4"},
        ProgramCase{
            "CodeTheSlotCannotHold", {"3", "--plan", "4=50"}, "C.UTF-8", 2, nullptr, "4=12.5"},
        ProgramCase{"UnknownBand", {"3", "--time", "朝"}, "C.UTF-8", 2, nullptr, "2 深夜"},
        ProgramCase{"TooManyMinutes", {"1e307"}, "C.UTF-8", 2, nullptr, "out of range"}),
    CaseName());

// Messages, hints and the reports' prose in the user's language, each naming its cause the same
// way in both; the locale's name alone chooses (LC_ALL and LANG here).
struct LanguageCase {
    const char* name;
    std::vector<std::string> args;
    const char* input;
    // Must hold in both languages. In these cases 2 goes with a refused command line or a file
    // that cannot be opened, 1 with a bad line in the input and 0 with success.
    int status;
    bool on_output; // the text is on standard output, else on standard error
    // Texts that must appear in the English run and must be absent from the Japanese one; the next
    // field is the reverse. A fragment that both languages share, such as a quoted argument alone,
    // would therefore fail.
    std::vector<std::string> english;
    std::vector<std::string> japanese;
};

TELVANA_TEST_PRINTS_NAME(LanguageCase)

class ProgramLanguage : public ::testing::TestWithParam<LanguageCase> {};

// The two runs differ in nothing but the locale, so a difference between them comes from the
// choice of language.
TEST_P(ProgramLanguage, FollowsTheLocale) {
    const LanguageCase& c = GetParam();
    const Ran english = run_program(c.args, "C.UTF-8", c.input);
    const Ran japanese = run_program(c.args, "ja_JP.UTF-8", c.input);
    EXPECT_EQ(english.status, c.status) << english.err;
    EXPECT_EQ(japanese.status, c.status) << japanese.err;
    const std::string& in_english = c.on_output ? english.out : english.err;
    const std::string& in_japanese = c.on_output ? japanese.out : japanese.err;
    for (const std::string& text : c.english) {
        EXPECT_NE(in_english.find(text), std::string::npos) << in_english;
        // Looking for the absence as well catches a message left untranslated or printed in both
        // languages, which the search for the expected text would let through.
        EXPECT_EQ(in_japanese.find(text), std::string::npos) << in_japanese;
    }
    for (const std::string& text : c.japanese) {
        EXPECT_NE(in_japanese.find(text), std::string::npos) << in_japanese;
        EXPECT_EQ(in_english.find(text), std::string::npos) << in_english;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cli, ProgramLanguage,
    ::testing::Values(
        LanguageCase{"UnknownOption",
                     {"3", "--fast"},
                     "",
                     2,
                     false,
                     {"telvana-calc: unknown option \"--fast\"\nTry 'telvana-calc --help'"},
                     {"telvana-calc: 不明なオプション「--fast」\n詳しくは telvana-calc --help\n"}},
        LanguageCase{"UnknownDistanceBand",
                     {"3", "--distance", "5km"},
                     "",
                     2,
                     false,
                     {"unknown distance band \"5km\"; give one of these names or its position:\n"
                      "  0 市内\n"},
                     {"不明な距離区分「5km」。次の名前か位置で指定:\n  0 市内\n"}},
        LanguageCase{
            "BandCharacterInNoName",
            {"3", "--distance", "隣接\u303020km"},
            "",
            2,
            false,
            {"unknown distance band \"隣接\u303020km\" (U+3030 is in no band name); give"},
            {"不明な距離区分「隣接\u303020km」（U+3030 の文字はどの距離区分や時間帯の名前にもない）。次の"}},
        LanguageCase{"MinutesNotANumber",
                     {"three"},
                     "",
                     2,
                     false,
                     {"MINUTES \"three\" is not a number; write it as in your locale, e.g. 1.5"},
                     {"利用時間「three」は数値でない。小数点などはロケールの書き方で（例: 1.5）"}},
        LanguageCase{"MinutesBeyondADouble",
                     {"1e999"},
                     "",
                     2,
                     false,
                     {"MINUTES \"1e999\" is too large for a double"},
                     {"利用時間「1e999」は大きすぎて扱えない"}},
        LanguageCase{"RangeStepZero",
                     {"--range", "0:1:0"},
                     "",
                     2,
                     false,
                     {"--range STEP must be above 0, not 0"},
                     {"--range の STEP 0 が不正。0より大きい値で指定"}},
        LanguageCase{"PlanInTwoSlots",
                     {"3", "--plan", "2年～3年"},
                     "",
                     2,
                     false,
                     {"plan \"2年～3年\" is in more than one slot; say which as SLOT=CODE:\n"
                      "  3=3 (0088日本テレコム 年々割引)"},
                     {"プラン「2年～3年」は複数のスロットにある。SLOT=CODE でどれかを指定:\n"
                      "  3=3 (0088日本テレコム 年々割引)"}},
        LanguageCase{"ChartFileName",
                     {"--chart", "a.txt", "--range", "0:1:1"},
                     "",
                     2,
                     false,
                     {"chart file \"a.txt\" must end in .svg"},
                     {"グラフのファイル名「a.txt」の拡張子が不正。.svg"}},
        LanguageCase{"CheapestRangeBackwards",
                     {"--cheapest", "--range", "5:1"},
                     "",
                     2,
                     false,
                     {"range 5:1: the call lengths need TO above FROM"},
                     {"範囲 5:1 が不正。利用時間の TO は FROM より大きく指定"}},
        LanguageCase{
            "LogNotFound",
            {"--log", "no-such-log.csv"},
            "",
            2,
            false,
            {"cannot open \"no-such-log.csv\""},
            {"「no-such-log.csv」を開けない（そのようなファイルもフォルダーもない。名前を確認）"}},
        LanguageCase{
            "LogBadBand",
            {"--log", "-"},
            "3,遠く,0\n",
            1,
            false,
            {"standard input, line 1: DISTANCE \"遠く\" is not a distance band", "; no totals\n"},
            {"標準入力の1行目: 距離区分「遠く」が不正", "。合計は出力なし\n"}},
        LanguageCase{"LogNotUtf8",
                     {"--log", "-"},
                     "3,市内,平日昼間\n3,\xff\xff,0\n",
                     1,
                     false,
                     {"line 2: is not UTF-8 (\"3,\\xff\\xff,0\"), though the lines before it are",
                      "save the file as UTF-8"},
                     {"2行目: UTF-8 でない（「3,\\xff\\xff,0」）。これより前の行は UTF-8",
                      "ファイルを UTF-8 で保存し直して"}},
        LanguageCase{"BatchFields",
                     {"--batch"},
                     "3 0 0\n",
                     1,
                     false,
                     {"telvana-calc: line 1: expected 11 fields"},
                     {"telvana-calc: 1行目: フィールドの数が3個（MINUTES FAR ZONE"}},
        LanguageCase{"Help",
                     {"--help"},
                     "",
                     0,
                     true,
                     {"Usage: telvana-calc MINUTES", "Distance bands:\n", "Exit status: 0 success"},
                     {"使い方: telvana-calc MINUTES", "距離区分:\n", "終了ステータス: 0 成功"}},
        LanguageCase{"PlansReport",
                     {"--log", "-", "--plans"},
                     "3,市内,平日昼間\n",
                     0,
                     true,
                     {"1 call. The built-in tariffs have no monthly fees", "total  saving  plans\n",
                      "no plan of its own\n", "Whole log\n",
                      "No plan pays: choose 0081 東京電話 without a plan, 9 yen for these calls.\n",
                      "bound: every call with its own cheapest carrier and plans"},
                     {"通話1件。組み込み料金表に月額料金はありません。", "合計  節約額  プラン\n",
                      "この事業者のプランなし\n", "ログ全体\n", "得になる割引プランはありません。",
                      "理論上の下限: 各通話をそれぞれ最安の事業者とプランで"}}),
    CaseName());

// Columns on a terminal of a UTF-8 line: East Asian wide and full-width characters count two.
int columns_of(const std::string& line) {
    int columns = 0;
    for (std::size_t at = 0; at < line.size();) {
        const unsigned char lead = static_cast<unsigned char>(line[at]);
        // The lead byte tells the length of the sequence, which holds for valid UTF-8 as long as
        // at stands on the start of a character. Stepping by length below keeps it there.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask strips the length bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For 円 (E5 86 86) this gives 5, then 0x146 and 0x5186 as the loop shifts
        // in six bits from each following byte.
        char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
        // The second condition stops at the end of the line if its last sequence is cut short.
        for (std::size_t k = 1; k < length && at + k < line.size(); ++k) {
            point = (point << 6) | (static_cast<unsigned char>(line[at + k]) & 0x3F);
        }
        // ～ (U+FF5E) and the ideographic space (U+3000) fall in these ranges and count two.
        // Half-width katakana begin at U+FF61, just past the full-width range, and count one.
        const bool wide =
            (point >= 0x1100 && point <= 0x115F) || (point >= 0x2E80 && point <= 0xA4CF) ||
            (point >= 0xAC00 && point <= 0xD7A3) || (point >= 0xF900 && point <= 0xFAFF) ||
            (point >= 0xFE30 && point <= 0xFE4F) || (point >= 0xFF00 && point <= 0xFF60) ||
            (point >= 0xFFE0 && point <= 0xFFE6);
        columns += wide ? 2 : 1;
        at += length;
    }
    return columns;
}

// --help keeps within 80 columns in every language: its texts are wrapped by hand.
TEST(ProgramLanguage, HelpFitsEightyColumns) {
    // Too long a line is reported without stopping the loop, so one run lists all the lines to be
    // rewrapped in both languages.
    for (const char* locale : {"C.UTF-8", "ja_JP.UTF-8"}) {
        const Ran ran = run_program({"--help"}, locale);
        std::istringstream lines(ran.out);
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            EXPECT_LE(columns_of(line), 80) << locale << ", line " << number << ": " << line;
        }
    }
}

// Under ja_JP the reports and --help keep within 80 columns and break as Japanese text breaks:
// no line begins with closing punctuation or ends on an opening bracket, and no carrier's or
// plan's name is cut across two lines. (The range table is as wide as its columns in a file or
// pipe, and compact on a narrower terminal.)
struct LayoutCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
};

TELVANA_TEST_PRINTS_NAME(LayoutCase)

class JapaneseLayout : public ::testing::TestWithParam<LayoutCase> {};

// The carriers' labels and the plans' names as the outputs write them.
std::vector<std::string> unbroken_names() {
    std::vector<std::string> names;
    for (const char* label : telvana::carrier_labels) {
        std::string name(label);
        name.erase(0, name.find_first_not_of(' '));
        names.push_back(name);
    }
    for (const telvana::PlanEntry& plan : telvana::plan_catalog) {
        names.emplace_back(plan.name);
    }
    return names;
}

TEST_P(JapaneseLayout, FitsEightyColumnsAndBreaksAsJapaneseDoes) {
    const Ran ran = run_program(GetParam().args, "ja_JP.UTF-8", GetParam().input);
    ASSERT_EQ(ran.status, 0) << ran.err;
    std::vector<std::string> lines;
    std::istringstream text(ran.out);
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    const auto begins_with = [](std::string_view line, std::string_view start) {
        return line.substr(0, start.size()) == start;
    };
    const auto ends_with = [](std::string_view line, std::string_view end) {
        return line.size() >= end.size() && line.substr(line.size() - end.size()) == end;
    };
    const std::vector<std::string> names = unbroken_names();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        EXPECT_LE(columns_of(line), 80) << "line " << i + 1 << ": " << line;
        const std::string_view shown(line.c_str() +
                                     std::min(line.find_first_not_of(' '), line.size()));
        for (const char* closing : {"、", "。", "）", "」", "，", "．"}) {
            EXPECT_FALSE(begins_with(shown, closing)) << "line " << i + 1 << ": " << line;
        }
        for (const char* opening : {"（", "「"}) {
            EXPECT_FALSE(ends_with(line, opening)) << "line " << i + 1 << ": " << line;
        }
        if (i + 1 == lines.size()) {
            continue;
        }
        std::string next = lines[i + 1];
        next.erase(0, next.find_first_not_of(' '));
        for (const std::string& name : names) {
            for (std::size_t cut = 1; cut < name.size(); ++cut) {
                const std::string head = name.substr(0, name.find_last_not_of(' ', cut - 1) + 1);
                const std::string tail = name.substr(name.find_first_not_of(' ', cut));
                if ((static_cast<unsigned char>(name[cut]) & 0xC0) != 0x80 &&
                    ends_with(line, head) && begins_with(next, tail)) {
                    ADD_FAILURE() << name << " cut after line " << i + 1 << ":\n"
                                  << line << "\n"
                                  << lines[i + 1];
                }
            }
        }
    }
}

// A month's log: a tie on the total, year discounts that could give less, plans of every kind.
const char* const kAprilLog =
    "3,市内,平日昼間\n12.5,30～60km,深夜\n1.6,1,0\n8,隣接～20km,土日夜間\n"
    "4.5,170km～,平日昼間\n";

INSTANTIATE_TEST_SUITE_P(
    Cli, JapaneseLayout,
    ::testing::Values(LayoutCase{"Help", {"--help"}, ""},
                      LayoutCase{"PlansOfAMonth", {"--log", "-", "--plans"}, kAprilLog},
                      LayoutCase{"PlansGivenAYearDiscount",
                                 {"--log", "-", "--plans", "--plan", "3=3"},
                                 kAprilLog},
                      LayoutCase{"PlansTiedOnAZeroCall", {"--log", "-", "--plans"}, "0,0,0\n"},
                      LayoutCase{"PlansOfFiveBands",
                                 {"--log", "-", "--plans"},
                                 "3,0,0\n5,3,1\n10,5,0\n1,0,2\n2,6,0\n"},
                      LayoutCase{"LogTotals", {"--log", "-"}, kAprilLog},
                      LayoutCase{"Cheapest", {"--cheapest", "--range", "0:60"}, ""}),
    CaseName());

// Data is the same in every language: the figures, the tables' and the CSV's heads, the names.
class ProgramData : public ::testing::TestWithParam<std::vector<std::string>> {};

// The Japanese run is compared with the English one byte for byte, so no expected text is kept
// here. The input goes to all cases, though it is the ones with "--log -" that name standard input
// as their source.
TEST_P(ProgramData, IsTheSameInJapanese) {
    const std::string input = "分,距離,時間帯\n3,市内,平日昼間\n12.5,30～60km,深夜\n";
    const Ran english = run_program(GetParam(), "C.UTF-8", input);
    const Ran japanese = run_program(GetParam(), "ja_JP.UTF-8", input);
    EXPECT_EQ(english.status, 0) << english.err;
    EXPECT_EQ(japanese.out, english.out);
    EXPECT_EQ(japanese.err, "");
}

// The text form of --plans is left out because its prose is translated; its CSV form belongs here.
// Without a name generator the tests are numbered, so a new entry put in the middle renames those
// after it.
INSTANTIATE_TEST_SUITE_P(Cli, ProgramData,
                         ::testing::Values(std::vector<std::string>{"3", "--distance", "3"},
                                           std::vector<std::string>{"--range", "0:2:0.5", "--csv"},
                                           std::vector<std::string>{"--range", "0:2:0.5"},
                                           std::vector<std::string>{"--cheapest", "--csv"},
                                           std::vector<std::string>{"--cheapest"},
                                           std::vector<std::string>{"--log", "-"},
                                           std::vector<std::string>{"--log", "-", "--csv"},
                                           std::vector<std::string>{"--log", "-", "--plans",
                                                                    "--csv"}));

// Batch answers are the engine's doubles bit for bit, and the comma locale changes nothing.
TEST(ProgramBatch, AnswersMatchTheEngine) {
    // plans and line describe the same case twice, for the engine and for the program, and must be
    // changed together. line holds eleven fields: minutes, far, zone and the eight plan slots.
    struct Case {
        double minutes;
        int u_far;
        int u_zone;
        telvana::PlanRecord plans;
        const char* line;
    };
    // The second line mixes tabs and spaces as separators. In the third, the fields after "3 1 0"
    // are slots 0 to 7, so 15 stands in slot 2 and 5 in slot 3, as in its PlanRecord.
    const Case cases[] = {
        {3, 0, 0, {}, "3 0 0 0 0 0 0 0 0 0 0"},
        {10, 3, 0, {}, "10\t3\t0\t0 0 0 0 0 0 0 0"},
        {3, 1, 0, {0, 0, 15, 5, 0, 0, 0, 0}, "3 1 0 0 0 15 5 0 0 0 0"},
        {12.5, 1, 2, {31, 2, 25, 3, 12.5, 25, 10, 1}, "12.5 1 2 31 2 25 3 12.5 25 10 1"},
    };
    // A line starting with # gives no answer, so the first line of output belongs to the first
    // case.
    std::string input = "# minutes far zone p0..p7\n";
    for (const Case& c : cases) {
        input += std::string(c.line) + "\n";
    }
    // In the German locale a number is normally written with a comma. Batch input and output keep
    // the period, as the cases with 12.5 show.
    const Ran ran = run_program({"--batch"}, "de_DE.UTF-8", input);
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.err, "");
    std::istringstream answers(ran.out);
    std::string answer;
    for (const Case& c : cases) {
        // Answers are matched to cases by order alone, so a missing one must stop the test before
        // later answers are compared with the wrong case.
        ASSERT_TRUE(std::getline(answers, answer)) << "no answer for " << c.line;
        const std::vector<double> figures = read_answer(answer);
        ASSERT_EQ(figures.size(), 6u) << answer;
        const telvana::Charge expected =
            cli_test::engine_charge(c.minutes, c.u_far, c.u_zone, c.plans);
        for (std::size_t comp = 0; comp < 6; ++comp) {
            EXPECT_SAME_DOUBLE(figures[comp], expected[comp]) << c.line << ", comp " << comp;
        }
    }
    // All expected answers have been read, so one more successful read means that the program
    // wrote a line too many.
    EXPECT_FALSE(std::getline(answers, answer)) << "extra answer " << answer;
}

// The blank second line gives no answer but still counts, so the bad line is reported as 3. Slots
// count from 0, so the tenth field is P6: three fields for the call, then P0 to P5, then nan. The
// good fourth line stays unanswered.
TEST(ProgramBatch, StopsAtTheFirstBadLineAfterWritingTheAnswersBefore) {
    const Ran ran = run_program({"--batch"}, "C.UTF-8",
                                "3 0 0 0 0 0 0 0 0 0 0\n"
                                "\n"
                                "3 0 0 0 0 0 0 0 0 nan 0\n"
                                "3 0 0 0 0 0 0 0 0 0 0\n");
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.out, "10 20 20 20 9 19.8\n");
    EXPECT_EQ(ran.err, "telvana-calc: line 3: P6 \"nan\" is not a finite number\n");
}

// The input is a valid case, so the empty output shows that the arguments are refused before a
// line is answered.
TEST(ProgramBatch, ArgumentsBesideBatchAreAUsageError) {
    const Ran ran = run_program({"--batch", "3"}, "C.UTF-8", "3 0 0 0 0 0 0 0 0 0 0\n");
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.out, "");
    EXPECT_NE(ran.err.find("--batch"), std::string::npos) << ran.err;
}

// A program driving telvana-calc through pipes gets each answer before it sends the next case.
class LineBufferedPipe : public ::testing::Test {
protected:
    // Builds two one-way pipes and starts the program between them. In each pair, index 0 is the
    // reading end and index 1 the writing end.
    void SetUp() override {
        int to_child[2];
        int from_child[2];
        ASSERT_EQ(pipe(to_child), 0);
        ASSERT_EQ(pipe(from_child), 0);
        child_ = fork();
        ASSERT_GE(child_, 0);
        if (child_ == 0) {
            dup2(to_child[0], STDIN_FILENO);
            dup2(from_child[1], STDOUT_FILENO);
            close(to_child[0]);
            // The child must drop its copy of the writing end. If it kept one, its own standard
            // input would stay open and it would never see the end of input.
            close(to_child[1]);
            close(from_child[0]);
            close(from_child[1]);
            // The cast is needed because the arguments are variadic: a bare nullptr or 0 would not
            // be certain to arrive as the char pointer that ends the list.
            execl(TELVANA_CALC_PATH, "telvana-calc", "--batch", "--line-buffered",
                  static_cast<char*>(nullptr));
            // Reached when the program could not be started. _exit skips the exit handlers and
            // buffers copied from the test process by fork, which exit would run and write a
            // second time. 127 is the shell's own code for a command not found.
            _exit(127);
        }
        close(to_child[0]);
        // If the parent kept this writing end, the read in receive_line could not report the end
        // of the output after the child has gone.
        close(from_child[1]);
        in_ = to_child[1];
        out_ = from_child[0];
    }

    // Also runs after a failed assertion, so the three members must tell the truth: -1 means not
    // opened, or already closed or waited for by the test.
    void TearDown() override {
        if (in_ >= 0) {
            close(in_);
        }
        if (out_ >= 0) {
            close(out_);
        }
        // WNOHANG makes waitpid return 0 while the child is still running; a child that has ended
        // is reaped by this very call. The test for a positive id matters, since kill with -1
        // would signal all processes the user may signal.
        if (child_ > 0 && waitpid(child_, nullptr, WNOHANG) == 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
    }

    // line must bring its own line end. The assertion leaves only this function when it fails, so
    // the calling test goes on to its next step.
    void send(const std::string& line) {
        ASSERT_EQ(write(in_, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    }

    // One line of the answers, or what came before the pipe stayed silent for a long while (a
    // bound against hanging, not a measure of speed).
    std::string receive_line() {
        std::string line;
        char ch = 0;
        pollfd ready{out_, POLLIN, 0};
        // Reading one byte at a time takes nothing beyond the line end, so the next answer stays
        // in the pipe for the next call. The wait is 20 seconds for each byte. When the child has
        // closed its output, poll reports the descriptor ready and read returns 0, which ends the
        // loop with what came so far.
        while (poll(&ready, 1, 20000) == 1 && read(out_, &ch, 1) == 1) {
            line += ch;
            if (ch == '\n') {
                break;
            }
        }
        return line;
    }

    pid_t child_ = -1;
    // Named from the child's side: in_ is the end the test writes to, out_ the end it reads from.
    int in_ = -1;
    int out_ = -1;
};

TEST_F(LineBufferedPipe, AnswersEachLineAsItComes) {
    send("3 0 0 0 0 0 0 0 0 0 0\n");
    EXPECT_EQ(receive_line(), "10 20 20 20 9 19.8\n");
    // Two lines go out and one answer comes back. If the comment line gave even an empty line, the
    // next read would return that instead.
    send("# a comment gives nothing\n1.6 1 0 0 0 0 0 0 0 0 0\n");
    EXPECT_EQ(receive_line(), "20 20 20 20 14.4 10.56\n");
    close(in_);
    // Marks the descriptor as closed, so that TearDown does not close a number that may by then
    // belong to something else.
    in_ = -1;
    // An empty string here means the end of the output: closing the input made the program finish
    // without writing more.
    EXPECT_EQ(receive_line(), "");
    int status = -1;
    ASSERT_EQ(waitpid(child_, &status, 0), child_);
    // The child has been reaped and its id may be reused, so TearDown must not wait for it or kill
    // it.
    child_ = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(ProgramRange, CsvForASpreadsheet) {
    const Ran ran =
        run_program({"--range", "0:10:0.5", "--distance", "隣接～20km", "--csv"}, "ja_JP.UTF-8");
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out.substr(0, ran.out.find("\r\n")),
              "利用時間,NTT,0088 日本テレコム,0077 DDI,0070 テレウェイ,0081 東京電話,001\u3000KDD,"
              "最安");
    // At 1.5 minutes 9 yen is below 9.9 and 10, so the last column names 0081. The line ends at
    // both sides of the fragment make it a whole row.
    EXPECT_NE(ran.out.find("\r\n1.5,10,10,10,10,9,9.9,0081 東京電話\r\n"), std::string::npos)
        << ran.out;
    EXPECT_EQ(ran.out.substr(ran.out.size() - 2), "\r\n");
}

// The file has a byte order mark, a heading, CR LF line ends and a date as a fourth field on one
// line; none of them may disturb the totals, nor may the German locale turn the periods into
// commas.
TEST(ProgramLog, FileAndUnreadableFile) {
    const std::string path = temp_path("calls.csv");
    std::ofstream(path, std::ios::binary)
        << "\xEF\xBB\xBFminutes,distance,time\r\n3,市内,平日昼間\r\n"
           "1.6,隣接～20km,平日昼間,2000-04-11\r\n";
    const Ran ran = run_program({"--log", path, "--csv"}, "de_DE.UTF-8");
    EXPECT_EQ(ran.status, 0) << ran.err;
    // The calls cost 19.8 and 10.56 yen with KDD, together 30.36, and KDD is cheapest for the
    // second alone. Choosing the cheapest for each call gives 9 + 10.56 = 19.56.
    EXPECT_NE(ran.out.find("\r\n001\u3000KDD,2,30.36,1\r\n最安を選んだ場合,2,19.56,2\r\n"),
              std::string::npos)
        << ran.out;
    std::remove(path.c_str());

    // The path was removed just above, so the same name now stands for a missing file.
    const Ran missing = run_program({"--log", path});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("cannot open"), std::string::npos) << missing.err;
}

// The documented example of --plans, from a file.
TEST(ProgramLog, PlansFromAFile) {
    const std::string path = temp_path("april.csv");
    std::ofstream(path, std::ios::binary)
        << "分,距離,時間帯,日付\r\n3,市内,平日昼間,2000-04-03\r\n12.5,30～60km,深夜,2000-04-05\r\n"
           "1.6,1,0,2000-04-06\r\n8,隣接～20km,土日夜間,2000-04-08\r\n"
           "4.5,170km～,平日昼間,2000-04-10\r\n";
    const Ran ran = run_program({"--log", path, "--plans", "--plan", "3=3"}, "C.UTF-8");
    // The output is already held in ran, so the file can go before the checks, and a failed one
    // does not leave it behind.
    std::remove(path.c_str());
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out.rfind("Choose NTT with シャベリッチ: 220 yen for these calls", 0), 0u)
        << ran.out;
    // Savings are measured against the carrier's total with the given plans: 329.8 - 244.8 = 85.
    // The year discount of 0088 was given by 3=3 and is part of its totals, while that of 0077 was
    // not and so appears as a condition.
    for (const char* holds : {
             "      220     140  best: シャベリッチ\n",
             "    329.8          given plans only: 年々割引 2年～3年 (--plan)\n",
             "    244.8      85  best: 局番割引ワイド + 年々割引 2年～3年 (--plan)\n",
             "    326.4    13.6  if you have been a customer for 2年～3年 (0077第二電電\n"
             "                   だんぜん年割)\n",
             "\nWhole log\n  203.004          bound: every call with its own cheapest carrier "
             "and plans\n",
         }) {
        EXPECT_NE(ran.out.find(holds), std::string::npos) << holds << "\n---\n" << ran.out;
    }
}

// In a real 80-column terminal the range table takes its compact form.
TEST(ProgramRange, CompactInANarrowTerminal) {
    int terminal = -1;
    int side = -1;
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 24;
    // terminal is the side the test reads and side the one the child writes to, with the size
    // fixed at 80 columns before the program starts.
    ASSERT_EQ(openpty(&terminal, &side, nullptr, nullptr, &size), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Standard output alone becomes the terminal; standard input and error stay those of the
        // test.
        dup2(side, STDOUT_FILENO);
        close(terminal);
        close(side);
        setenv("LC_ALL", "C.UTF-8", 1);
        // These changes are made after the fork and so stay in the child. An inherited COLUMNS is
        // dropped to leave the size set on the terminal as the width under test.
        unsetenv("COLUMNS");
        execl(TELVANA_CALC_PATH, "telvana-calc", "--range", "0:1.5:0.5", "--distance", "1",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // The test must give up its copy of this side. Otherwise the terminal would still have a
    // writer after the child ends, and the loop below would finish only when poll times out.
    close(side);
    std::string shown;
    char buffer[4096];
    pollfd ready{terminal, POLLIN, 0};
    // The end of output on a pseudo-terminal shows as a read of 0 or as an error, depending on the
    // system. Both end the loop, as it goes on for positive counts only.
    for (ssize_t n;
         poll(&ready, 1, 20000) == 1 && (n = read(terminal, buffer, sizeof buffer)) > 0;) {
        shown.append(buffer, static_cast<std::size_t>(n));
    }
    close(terminal);
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The terminal driver turns each line feed into CR LF. One pair is shortened per pass until
    // none is left, so the expected text can be written with plain line feeds.
    for (std::size_t at; (at = shown.find("\r\n")) != std::string::npos;) {
        shown.replace(at, 2, "\n"); // the terminal's own line ends
    }
    // Column heads are cut to the carriers' numbers, with the full names in a line above. A tie
    // lists all its carriers: at 0 minutes four charge nothing while 001 charges 5. At 1.5 minutes
    // 001 reaches 9.9 and 0081 takes over with 9.
    EXPECT_EQ(shown,
              "NTT, 0088 日本テレコム, 0077 DDI, 0070 テレウェイ, 0081 東京電話, 001\u3000KDD\n"
              "利用時間  NTT  0088  0077  0070  0081  001  最安\n"
              "       0    0     0     0     0     0    5  NTT/0088/0077/0070/0081\n"
              "     0.5   10    10    10    10     9    5  001\n"
              "       1   10    10    10    10     9  6.6  001\n"
              "     1.5   10    10    10    10     9  9.9  0081\n");
}

// File names are bytes: a Shift_JIS name from a Windows archive opens as it is.
TEST(ProgramLog, FileNameThatIsNotUtf8) {
    // The byte 0x62 is the letter b, written as an escape because a plain b after \x98 would be
    // read as a further hex digit.
    const std::string path = temp_path("\x92\xca\x98\x62\x8b\x4c\x98\x5e.csv");
    std::ofstream(path, std::ios::binary) << "3,0,0\n";
    const Ran ran = run_program({"--log", path, "--csv"});
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_NE(ran.out.find("\r\n0081 東京電話,1,9,1\r\n"), std::string::npos) << ran.out;
    std::remove(path.c_str());
}

struct BytesCase {
    const char* name;
    std::vector<std::string> args;
    const char* err_holds;
};

TELVANA_TEST_PRINTS_NAME(BytesCase)

class ProgramArgumentBytes : public ::testing::TestWithParam<BytesCase> {};

// Arguments that are not UTF-8 are quoted with their bytes escaped, and nothing is written under
// another name.
TEST_P(ProgramArgumentBytes, AreQuotedAsTheyAre) {
    const BytesCase& c = GetParam();
    const Ran ran = run_program(c.args);
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.out, "");
    EXPECT_NE(ran.err.find(c.err_holds), std::string::npos) << ran.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cli, ProgramArgumentBytes,
    ::testing::Values(BytesCase{"RangeField", {"--range", "\xff:1:1"}, "FROM \"\\xff\" is not"},
                      BytesCase{"Minutes", {"3\xe9"}, "MINUTES \"3\\xe9\""}),
    CaseName());

// A terminal whose locale names another encoding than UTF-8: the arguments typed there are read
// in it, and what the program writes (standard output and error) comes in it too. CSV stays
// UTF-8, and so does everything in the C and POSIX locales.
struct TerminalCase {
    const char* name;
    const char* locale;            // the terminal's
    const char* reference;         // the same language in UTF-8, whose run gives the expected text
    std::vector<std::string> args; // UTF-8: typed in the terminal's encoding
    // Expected of both runs, the one in the terminal's encoding and the one in UTF-8.
    int status;
    bool csv; // standard output is CSV: UTF-8 whatever the terminal
};

TELVANA_TEST_PRINTS_NAME(TerminalCase)

class ProgramTerminalEncoding : public ::testing::TestWithParam<TerminalCase> {};

// text in the encoding by the C library's converter, a character it lacks as "?"; nullopt when
// there is no such converter.
std::optional<std::string> in_encoding(const std::string& text, const char* encoding) {
    // iconv_open takes the target first and the source second.
    const iconv_t converter = iconv_open(encoding, "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Converting one character at a time makes one that the target lacks cost a single "?" and
        // lets the rest go on. text must be valid UTF-8 for these lengths to fit. To ISO-8859-1,
        // "über" shrinks from five bytes to four, while 日 becomes one "?".
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        std::string one = text.substr(i, length);
        char buffer[16];
        char* in_at = one.data();
        std::size_t in_left = one.size();
        char* out_at = buffer;
        std::size_t out_left = sizeof buffer;
        // Puts the converter back to its initial state, so that a failed character leaves nothing
        // behind for the next one.
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        if (iconv(converter, &in_at, &in_left, &out_at, &out_left) ==
            static_cast<std::size_t>(-1)) {
            out += '?';
        } else {
            // iconv lowers out_left by the bytes it wrote, so the difference is the length of the
            // result.
            out.append(buffer, sizeof buffer - out_left);
        }
        i += length;
    }
    iconv_close(converter);
    return out;
}

// The C library's name for the encoding of a locale, and the converter that writes it as the
// program does (EUC-JP with ～ as FULLWIDTH TILDE, as Japanese input methods type it).
const char* converter_of(const char* locale) {
    // A locale without "EUC" in its name is taken as Latin-1, so a case in a third encoding needs
    // a branch here.
    return std::string(locale).find("EUC") != std::string::npos ? "EUC-JP-MS" : "ISO-8859-1";
}

TEST_P(ProgramTerminalEncoding, ReadsAndWritesTheTerminalsEncoding) {
    const TerminalCase& c = GetParam();
    // setlocale serves as a probe for whether the system has the locale. The test process itself
    // goes back to "C" at once, since the locale under test is meant for the child.
    if (std::setlocale(LC_CTYPE, c.locale) == nullptr) {
        GTEST_SKIP() << c.locale << " is not installed (test.sh generates it as root)";
    }
    std::setlocale(LC_CTYPE, "C");
    const char* converter = converter_of(c.locale);
    std::vector<std::string> typed;
    for (const std::string& arg : c.args) {
        const std::optional<std::string> bytes = in_encoding(arg, converter);
        ASSERT_TRUE(bytes) << "no converter " << converter;
        typed.push_back(*bytes);
    }
    // The expectation comes from the program itself: the same arguments in the UTF-8 locale of the
    // same language, with the result converted. The table can so do without expected texts, and a
    // change of wording needs no change here.
    const Ran reference = run_program(c.args, c.reference);
    const Ran ran = run_program(typed, c.locale);
    EXPECT_EQ(ran.status, c.status) << ran.err;
    EXPECT_EQ(reference.status, c.status) << reference.err;
    // Reading the optional without a check relies on the loop above, which has shown that the
    // converter exists; this holds because all cases have at least one argument. CSV is compared
    // unconverted.
    EXPECT_EQ(ran.out, c.csv ? reference.out : *in_encoding(reference.out, converter));
    EXPECT_EQ(ran.err, *in_encoding(reference.err, converter));
}

INSTANTIATE_TEST_SUITE_P(
    Cli, ProgramTerminalEncoding,
    ::testing::Values(
        TerminalCase{"EucJpFullWidthMinutesAtNight",
                     "ja_JP.EUC-JP",
                     "ja_JP.UTF-8",
                     {"３", "--time", "深夜"},
                     0,
                     false},
        TerminalCase{"EucJpBandWithFullWidthTilde",
                     "ja_JP.EUC-JP",
                     "ja_JP.UTF-8",
                     {"3", "--distance", "30～60km"},
                     0,
                     false},
        TerminalCase{"EucJpBandWithWaveDash",
                     "ja_JP.EUC-JP",
                     "ja_JP.UTF-8",
                     {"3", "--distance=隣接〜20km"},
                     0,
                     false},
        TerminalCase{"EucJpRangeTable",
                     "ja_JP.EUC-JP",
                     "ja_JP.UTF-8",
                     {"--range", "0:2:0.5", "--distance", "隣接～20km"},
                     0,
                     false},
        TerminalCase{"EucJpBadMinutesQuoted", "ja_JP.EUC-JP", "ja_JP.UTF-8", {"x３"}, 2, false},
        TerminalCase{"EucJpUnknownBandQuoted",
                     "ja_JP.EUC-JP",
                     "ja_JP.UTF-8",
                     {"3", "--time", "朝"},
                     2,
                     false},
        TerminalCase{"EucJpHelp", "ja_JP.EUC-JP", "ja_JP.UTF-8", {"--help"}, 0, false},
        // A chart's name is quoted as typed, not as the bytes it is written under.
        TerminalCase{"EucJpChartNameQuoted",
                     "ja_JP.EUC-JP",
                     "ja_JP.UTF-8",
                     {"--range", "0:10:1", "--chart", "通話.txt"},
                     2,
                     false},
        // The system's cause comes in the same encoding as the rest of the message.
        TerminalCase{"EucJpMissingLogWithTheSystemsCause",
                     "ja_JP.EUC-JP",
                     "ja_JP.UTF-8",
                     {"--log", "no-such-file.csv"},
                     2,
                     false},
        TerminalCase{"EucJpCsvStaysUtf8",
                     "ja_JP.EUC-JP",
                     "ja_JP.UTF-8",
                     {"--range", "0:1:0.5", "--csv", "--bom", "--time", "深夜"},
                     0,
                     true},
        // Japanese names that Latin-1 lacks are shown as "?", one for each character.
        TerminalCase{"Latin1CommaMinutes",
                     "de_DE.ISO-8859-1",
                     "de_DE.UTF-8",
                     {"3,5", "--distance", "2"},
                     0,
                     false},
        TerminalCase{"Latin1ArgumentQuoted",
                     "de_DE.ISO-8859-1",
                     "de_DE.UTF-8",
                     {"3", "--plan", "über"},
                     2,
                     false}),
    CaseName());

// The terminal's own bytes that are not valid in its encoding are quoted as bytes, and a
// file named in them is opened under them.
TEST(ProgramTerminalEncoding, BytesNotOfTheEncodingAndFileNames) {
    if (std::setlocale(LC_CTYPE, "ja_JP.EUC-JP") == nullptr) {
        GTEST_SKIP() << "ja_JP.EUC-JP is not installed (test.sh generates it as root)";
    }
    std::setlocale(LC_CTYPE, "C");
    const Ran bad = run_program({"\xa3"}, "ja_JP.EUC-JP");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("\xa1\xd6\\xa3\xa1\xd7"), std::string::npos) << bad.err; // 「\xa3」

    const std::string path = temp_path("\xc4\xcc\xcf\xc3.csv"); // 通話, in EUC-JP
    std::ofstream(path, std::ios::binary) << "3,0,0\n";
    const Ran log = run_program({"--log", path, "--csv"}, "ja_JP.EUC-JP");
    EXPECT_EQ(log.status, 0) << log.err;
    EXPECT_NE(log.out.find("\r\n0081 東京電話,1,9,1\r\n"), std::string::npos) << log.out;
    std::remove(path.c_str());

    // A message names the file as it was typed.
    const Ran missing = run_program({"--log", path}, "ja_JP.EUC-JP");
    EXPECT_EQ(missing.status, 2);
    const std::string shown =
        path.substr(0, path.size() - 8) + "\xc4\xcc\xcf\xc3.csv\xa1\xd7\xa4\xf2";
    EXPECT_NE(missing.err.find(shown), std::string::npos) << missing.err; // 「…通話.csv」を
}

// The C and POSIX locales' character set is ASCII: the program writes UTF-8 there as it always
// has, the same bytes as in C.UTF-8.
TEST(ProgramTerminalEncoding, CAndPosixWriteUtf8) {
    const std::vector<std::string> args = {"--range", "0:1:0.5", "--distance", "隣接～20km"};
    // The band name among the arguments is UTF-8 as well, so equal output also shows that it was
    // read as UTF-8 in the locales whose character set is ASCII.
    const Ran utf8 = run_program(args, "C.UTF-8");
    for (const char* locale : {"C", "POSIX"}) {
        const Ran ran = run_program(args, locale);
        EXPECT_EQ(ran.status, 0) << locale << ": " << ran.err;
        EXPECT_EQ(ran.out, utf8.out) << locale;
    }
}

// A chart is written under the bytes of its name, UTF-8 or not (Latin-1, Shift_JIS), and under
// no other name.
TEST(ProgramChart, WrittenUnderTheBytesOfItsName) {
    for (const char* name : {"r\xe9sum\xe9.svg", "\x92\xca\x98\x62.png"}) {
        const std::string path = temp_path(name);
        const Ran ran = run_program({"--chart", path, "--range", "0:1:0.5"});
        EXPECT_EQ(ran.status, 0) << ran.err;
        EXPECT_EQ(ran.err, "");
        // The name of the type needs the word struct, because the function stat hides it. Starting
        // from zero, the size check fails too if stat does. The lookup uses the raw bytes, so a
        // chart written under a converted name would not be found.
        struct stat written {};
        EXPECT_EQ(stat(path.c_str(), &written), 0) << "no file under the name given";
        EXPECT_GT(written.st_size, 0);
        std::remove(path.c_str());
    }
}

// The environment variables named, set to the value given or unset (no value), for the life of
// the guard.
class Environment {
public:
    using Change = std::pair<std::string, std::optional<std::string>>;

    // Entries are applied in order, so the later of two entries for one variable is the one in
    // force. The environment belongs to the whole process and is inherited by the shell that
    // run_program starts.
    explicit Environment(std::vector<Change> changes) : changes_(std::move(changes)) {
        for (const auto& [name, value] : changes_) {
            const char* old = std::getenv(name.c_str());
            // The old value is copied before anything is changed, since the pointer from getenv
            // may stop being valid at the next setenv. A variable set to an empty string is kept
            // apart from one not set at all.
            saved_.push_back(old ? std::optional<std::string>(old) : std::nullopt);
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    ~Environment() {
        for (std::size_t i = 0; i < changes_.size(); ++i) {
            if (saved_[i]) {
                setenv(changes_[i].first.c_str(), saved_[i]->c_str(), 1);
            } else {
                unsetenv(changes_[i].first.c_str());
            }
        }
    }
    // A copy would put the variables back a second time when it is destroyed.
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    std::vector<Change> changes_;
    // Runs parallel to changes_: entry i is the value its variable had just before change i was
    // made, or no value if it was not set.
    std::vector<std::optional<std::string>> saved_;
};

struct ChartEnvironmentCase {
    const char* name;
    // No value unsets the variable. The value "RUNTIME" is a placeholder that the test replaces
    // with the path of a folder it creates.
    std::vector<Environment::Change> changes; // beside no display at all
};

TELVANA_TEST_PRINTS_NAME(ChartEnvironmentCase)

class ProgramChartEnvironment : public ::testing::TestWithParam<ChartEnvironmentCase> {};

// A chart never needs a display: whatever platform the environment names, and without a runtime
// folder of the user's own (cron, ssh, sudo), both formats are drawn off-screen, and a
// successful run says nothing on standard error.
TEST_P(ProgramChartEnvironment, DrawsBothFormatsSilently) {
    // The starting point removes what could lead to a display on the tester's machine. The case's
    // own changes are appended after it and so win: X11Chosen first unsets QT_QPA_PLATFORM and
    // then sets it to xcb.
    std::vector<Environment::Change> changes = {{"QT_QPA_PLATFORM", std::nullopt},
                                                {"DISPLAY", std::nullopt},
                                                {"WAYLAND_DISPLAY", std::nullopt},
                                                {"QT_QPA_PLATFORMTHEME", std::nullopt}};
    const std::string runtime = temp_path("runtime");
    for (auto [name, value] : GetParam().changes) {
        // Comparing an optional without a value to a string gives false, so entries that unset a
        // variable pass through. The loop variables are copies, so the parameter itself stays
        // unchanged.
        if (value == "RUNTIME") {
            value = runtime;
        }
        changes.emplace_back(name, value);
    }
    // A folder others may enter, which Qt refuses as a runtime folder.
    ASSERT_EQ(mkdir(runtime.c_str(), 0755), 0);
    // mkdir reduces its mode by the umask: with 077 the folder would be 0700, private to the user,
    // and the case would test nothing. chmod is not subject to the umask.
    ASSERT_EQ(chmod(runtime.c_str(), 0755), 0);
    // Must be alive during the runs below, as the program gets these variables by inheritance and
    // not from its command line.
    const Environment environment(changes);
    for (const auto& [name, opening] : {std::pair<std::string, std::string>{"calls.svg", "<?xml"},
                                        {"calls.png", "\x89PNG\r\n"}}) {
        const std::string path = temp_path(name.c_str());
        const Ran ran =
            run_program({"--chart", path, "--range", "0:10:0.05", "--distance", "隣接～20km"});
        EXPECT_EQ(ran.status, 0) << name;
        EXPECT_EQ(ran.out, "") << name;
        EXPECT_EQ(ran.err, "") << name;
        // The first bytes prove the format rather than the mere presence of a file. A missing
        // chart reads as an empty string and fails here as well.
        EXPECT_EQ(read_all(path).substr(0, opening.size()), opening) << name;
        std::remove(path.c_str());
    }
    rmdir(runtime.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Cli, ProgramChartEnvironment,
    ::testing::Values(ChartEnvironmentCase{"NoPlatformChosen", {}},
                      ChartEnvironmentCase{"X11Chosen", {{"QT_QPA_PLATFORM", "xcb"}}},
                      ChartEnvironmentCase{"X11ChosenWithAServerThatIsGone",
                                           {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":999"}}},
                      ChartEnvironmentCase{"WaylandChosen", {{"QT_QPA_PLATFORM", "wayland"}}},
                      ChartEnvironmentCase{"NoRuntimeFolder", {{"XDG_RUNTIME_DIR", std::nullopt}}},
                      ChartEnvironmentCase{"RuntimeFolderOthersMayEnter",
                                           {{"XDG_RUNTIME_DIR", "RUNTIME"}}}),
    CaseName());

struct RefusedChartCase {
    const char* name;
    // Becomes the end of a temporary path, so its extension is what the program judges.
    const char* file_name;
    std::vector<std::string> more_args;
    const char* err_holds;
};

TELVANA_TEST_PRINTS_NAME(RefusedChartCase)

class ProgramChartRefused : public ::testing::TestWithParam<RefusedChartCase> {};

// A refused command line writes nothing: an existing file keeps what it held.
TEST_P(ProgramChartRefused, LeavesTheFileAsItWas) {
    const RefusedChartCase& c = GetParam();
    const std::string path = temp_path(c.file_name);
    // The file has to exist before the run. Comparing its whole content afterwards also catches a
    // program that opens the file for writing, and so empties it, before it checks the other
    // arguments.
    std::ofstream(path, std::ios::binary) << "the old file";
    std::vector<std::string> args = {"--chart", path};
    args.insert(args.end(), c.more_args.begin(), c.more_args.end());
    const Ran ran = run_program(args);
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.out, "");
    EXPECT_NE(ran.err.find(c.err_holds), std::string::npos) << ran.err;
    EXPECT_EQ(read_all(path), "the old file");
    std::remove(path.c_str());
}

// The first case fails on the extension; the others have a good one and fail on a later argument.
// 0:20000:1 is a well-formed range that exceeds the limit of 10000 minutes.
INSTANTIATE_TEST_SUITE_P(
    Cli, ProgramChartRefused,
    ::testing::Values(
        RefusedChartCase{"NeitherSvgNorPng", "calls.txt", {"--range", "0:1:1"}, "must end in .svg"},
        RefusedChartCase{
            "BadSize", "calls.svg", {"--range", "0:1:1", "--size", "10x10"}, "from 200 to 4096"},
        RefusedChartCase{"BadRange", "calls.png", {"--range", "1:0:1"}, "is above TO"},
        RefusedChartCase{
            "RangeTooWide", "calls.png", {"--range", "0:20000:1"}, "at most 10000 minutes"}),
    CaseName());

// The examples of the README and of docs/: in an indented block, a line beginning with "$ " is a
// command and the lines up to the next command are its standard output, byte for byte;
// "$ cat FILE" shows a file that the next commands of the block read. The manual page's EXAMPLES
// show commands only ("$ cat FILE" with its file as in the docs).
struct DocStep {
    std::string command;
    std::string output;
    bool shown = true; // the output is shown (docs), or not (the manual page)
};

struct DocExample {
    std::string name; // the file and the line of the block
    std::vector<DocStep> steps;
};

// GoogleTest finds this by argument-dependent lookup and prints the file and line in place of the
// object's raw bytes.
void PrintTo(const DocExample& example, std::ostream* out) { *out << example.name; }

// Its length of four is relied on in read_examples, by the "    $ " it looks for and by the
// substr(4) that removes the indent.
constexpr const char* kIndent = "    ";

bool indented(const std::string& line) { return line.rfind(kIndent, 0) == 0; }

std::vector<std::string> lines_of(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<DocExample> read_examples(const std::filesystem::path& file, const std::string& stem) {
    const std::vector<std::string> lines = lines_of(file);
    std::vector<DocExample> examples;
    for (std::size_t at = 0; at < lines.size();) {
        if (!indented(lines[at]) || lines[at].rfind("    $ ", 0) != 0 ||
            (at > 0 && indented(lines[at - 1]))) {
            ++at;
            continue;
        }
        DocExample example{stem + "_line_" + std::to_string(at + 1), {}};
        // A block goes on over blank lines while indented lines follow.
        std::size_t end = at;
        for (std::size_t next = at; next < lines.size(); ++next) {
            if (indented(lines[next])) {
                end = next + 1;
            } else if (!lines[next].empty()) {
                break;
            }
        }
        for (; at < end; ++at) {
            const std::string text = lines[at].empty() ? "" : lines[at].substr(4);
            if (text.rfind("$ ", 0) == 0) {
                example.steps.push_back({text.substr(2), ""});
            } else {
                example.steps.back().output += text + "\n";
            }
        }
        examples.push_back(std::move(example));
    }
    return examples;
}

// A line of the manual page's source as the shell gets it: the escapes of roff undone.
std::string unescaped(const std::string& line) {
    std::string text;
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (line[at] != '\\' || at + 1 == line.size()) {
            text += line[at];
        } else if (line[at + 1] == '-') {
            text += '-';
            ++at;
        } else if (line[at + 1] == 'e') {
            text += '\\';
            ++at;
        } else if (line[at + 1] == '%' || line[at + 1] == '&') {
            ++at;
        } else {
            text += line[at];
        }
    }
    return text;
}

// The EXAMPLES of the manual page as one example, in order in one folder as a reader runs them
// (the plans of the calls of a log shown before): the commands of the .nf blocks (a line ending
// in \ goes on in the next) and the files that "$ cat FILE" shows. Only telvana-calc runs:
// LibreOffice's command is checked by cli_libreoffice_csv.
std::vector<DocExample> manual_examples(const std::filesystem::path& file,
                                        const std::string& stem) {
    const std::vector<std::string> lines = lines_of(file);
    DocExample example;
    bool in_examples = false;
    bool shown = false;
    bool goes_on = false;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        if (lines[at].rfind(".SH", 0) == 0) {
            in_examples = lines[at] == ".SH EXAMPLES";
            if (in_examples) {
                example.name = stem + "_line_" + std::to_string(at + 1);
            }
            continue;
        }
        if (lines[at] == ".nf" || lines[at] == ".fi") {
            shown = lines[at] == ".nf";
            continue;
        }
        if (!in_examples || !shown) {
            continue;
        }
        const std::string text = unescaped(lines[at]);
        if (goes_on) {
            example.steps.back().command += "\n" + text;
        } else if (text.rfind("$ ", 0) == 0) {
            example.steps.push_back({text.substr(2), "", false});
        } else if (!example.steps.empty()) {
            example.steps.back().output += text + "\n";
        }
        goes_on = !text.empty() && text.back() == '\\';
    }
    const auto other_program = [](const DocStep& step) {
        return step.command.rfind("cat ", 0) != 0 &&
               step.command.find("telvana-calc") == std::string::npos;
    };
    example.steps.erase(std::remove_if(example.steps.begin(), example.steps.end(), other_program),
                        example.steps.end());
    if (example.steps.empty()) {
        return {};
    }
    return {example};
}

std::vector<DocExample> doc_examples() {
    const std::filesystem::path source(TELVANA_SOURCE_DIR);
    std::vector<std::pair<std::filesystem::path, std::string>> files = {
        {source / "README.md", "README"}};
    std::vector<std::filesystem::path> docs;
    for (const auto& entry : std::filesystem::directory_iterator(source / "docs")) {
        if (entry.path().extension() == ".md") {
            docs.push_back(entry.path());
        }
    }
    std::sort(docs.begin(), docs.end());
    for (const std::filesystem::path& doc : docs) {
        std::string stem = "docs_" + doc.stem().string();
        std::replace_if(
            stem.begin(), stem.end(),
            [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        files.emplace_back(doc, stem);
    }
    std::vector<DocExample> examples;
    for (const auto& [path, stem] : files) {
        std::vector<DocExample> more = read_examples(path, stem);
        examples.insert(examples.end(), more.begin(), more.end());
    }
    std::vector<DocExample> manual =
        manual_examples(source / "packaging" / "telvana-calc.1.in", "manual");
    examples.insert(examples.end(), manual.begin(), manual.end());
    return examples;
}

TEST(DocExamples, AreFound) {
    const std::vector<DocExample> examples = doc_examples();
    ASSERT_FALSE(examples.empty());
    EXPECT_EQ(examples.front().name.rfind("README_", 0), 0u) << examples.front().name;
    const auto manual = std::find_if(examples.begin(), examples.end(), [](const DocExample& e) {
        return e.name.rfind("manual_", 0) == 0;
    });
    ASSERT_NE(manual, examples.end()) << "no EXAMPLES in the manual page";
    EXPECT_EQ(manual->steps.front().command,
              "telvana-calc 3 --distance 30～60km --plan だんぜん昼割");
}

// The locales the examples run in: C, as they are written, and two whose numbers and messages
// differ from it.
struct DocLocale {
    const char* name;
    const char* locale;
};

void PrintTo(const DocLocale& locale, std::ostream* out) { *out << locale.locale; }

constexpr DocLocale kDocLocales[] = {
    {"C", "C.UTF-8"}, {"German", "de_DE.UTF-8"}, {"Japanese", "ja_JP.UTF-8"}};

// The figures of a text (a digit run with its decimal part and exponent), sorted.
std::vector<std::string> figures_of(const std::string& text) {
    static const std::regex figure("[0-9]+([.,][0-9]+)?(E[-+][0-9]+)?");
    std::vector<std::string> figures;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), figure);
         it != std::sregex_iterator(); ++it) {
        std::string found = it->str();
        std::replace(found.begin(), found.end(), ',', '.');
        figures.push_back(found);
    }
    std::sort(figures.begin(), figures.end());
    return figures;
}

// What the output of a documented command must be in a locale. The C form is the one shown. In
// German the figures of the tables and sentences have a decimal comma, while --batch writes the
// same in every locale. In Japanese the figures are as shown, and so is everything but the plans
// report's sentences, which are in Japanese: there the figures are compared, in any order.
void expect_output_in(const DocLocale& locale, const DocStep& step, const std::string& out) {
    if (std::string(locale.name) == "German" && step.command.find("--batch") == std::string::npos) {
        static const std::regex decimal_point("([0-9])\\.([0-9])");
        EXPECT_EQ(out, std::regex_replace(step.output, decimal_point, "$1,$2")) << step.command;
    } else if (std::string(locale.name) == "Japanese" &&
               step.command.find("--plans") != std::string::npos) {
        EXPECT_EQ(figures_of(out), figures_of(step.output)) << step.command << "\n" << out;
    } else {
        EXPECT_EQ(out, step.output) << step.command;
    }
}

class DocExampleRun : public ::testing::TestWithParam<std::tuple<DocExample, DocLocale>> {};

// Each command runs in the shell, in a folder of its own, with this build's telvana-calc first
// on the path, in each locale (the manual's `--range 0:3:0.5` once stopped in German with
// "STEP "0.5" is not a number"). A command whose output is not shown must succeed and write
// something: to standard output, or into the file it names.
TEST_P(DocExampleRun, GivesTheOutputShown) {
    const auto& [example, locale] = GetParam();
    const std::filesystem::path folder = temp_path((example.name + "_" + locale.name).c_str());
    std::filesystem::create_directories(folder);
    const std::string program_folder = std::filesystem::path(TELVANA_CALC_PATH).parent_path();
    for (const DocStep& step : example.steps) {
        if (step.command.rfind("cat ", 0) == 0) {
            std::ofstream(folder / step.command.substr(4), std::ios::binary) << step.output;
            continue;
        }
        const std::string err_path = (folder / "stderr").string();
        std::ofstream(folder / "command.sh", std::ios::binary) << step.command << "\n";
        const std::string command = "cd '" + folder.string() + "' && PATH='" + program_folder +
                                    "':\"$PATH\" LC_ALL=" + locale.locale +
                                    " LANG=" + locale.locale +
                                    " LANGUAGE= /bin/sh command.sh </dev/null 2>'" + err_path + "'";
        std::string out;
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr) << command;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            out.append(buffer, n);
        }
        const int status = pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << step.command;
        EXPECT_EQ(read_all(err_path), "") << step.command;
        if (step.shown) {
            expect_output_in(locale, step, out);
            continue;
        }
        static const std::regex written("(> |--chart )([^ \\\\\n]+)");
        std::smatch file;
        if (std::regex_search(step.command, file, written)) {
            EXPECT_GT(read_all((folder / file[2].str()).string()).size(), 0u) << step.command;
        } else {
            EXPECT_NE(out, "") << step.command;
        }
    }
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Docs, DocExampleRun,
    ::testing::Combine(::testing::ValuesIn(doc_examples()), ::testing::ValuesIn(kDocLocales)),
    [](const ::testing::TestParamInfo<std::tuple<DocExample, DocLocale>>& info) {
        return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
    });

} // namespace
