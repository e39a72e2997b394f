// The command line of telvana-calc: bands, plans and the options around MINUTES.

#include "cli/arguments.h"
#include "cli/run.h"
#include "cli_test_support.h"
#include "rules/band_choice.h"

#include "engine/plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace telvana;
using namespace telvana::cli;
using cli_test::CaseName;
using cli_test::Holds;
using cli_test::Refused;

const QLocale kC(QLocale::C);
const QLocale kGerman(QLocale::German, QLocale::Germany);

// ----- bands ------------------------------------------------------------------------------

enum class List { Far, Zone };

Outcome<std::int16_t> find(List list, const std::string& text) {
    return list == List::Far ? find_far_band(text) : find_zone_band(text);
}

struct BandCase {
    const char* name;
    List list;
    const char* text;
    int expected;
};

TELVANA_TEST_PRINTS_NAME(BandCase)

class BandFound : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandFound, GivesItsPosition) {
    const BandCase& c = GetParam();
    const Outcome<std::int16_t> band = find(c.list, c.text);
    ASSERT_TRUE(Holds(band));
    EXPECT_EQ(std::get<std::int16_t>(band), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cli, BandFound,
    ::testing::Values(BandCase{"FarFirstByName", List::Far, "市内", 0},
                      BandCase{"FarAdjacentByName", List::Far, "隣接～20km", 1},
                      BandCase{"FarLastByName", List::Far, "170km～", 6},
                      BandCase{"FarAsciiTilde", List::Far, "隣接~20km", 1},
                      BandCase{"FarFirstByPosition", List::Far, "0", 0},
                      BandCase{"FarLastByPosition", List::Far, "6", 6},
                      BandCase{"FarFullWidthPosition", List::Far, "５", 5},
                      BandCase{"ZoneFirstByName", List::Zone, "平日昼間", 0},
                      BandCase{"ZoneLateNightByName", List::Zone, "深夜", 2},
                      BandCase{"ZoneByPosition", List::Zone, "1", 1},
                      // As the input methods of other systems type them.
                      BandCase{"FarWaveDash", List::Far, "隣接〜20km", 1},
                      BandCase{"FarTildeOperator", List::Far, "170km∼", 6},
                      BandCase{"FarSwungDash", List::Far, "20⁓30km", 2},
                      BandCase{"FarFullWidthKm", List::Far, "30～60ｋｍ", 3},
                      BandCase{"FarSquareKm", List::Far, "１００〜１７０㎞", 5}),
    CaseName());

struct StrangerRefusal {
    const char* name;
    List list;
    const char* text;
    const char* note;
};

TELVANA_TEST_PRINTS_NAME(StrangerRefusal)

class BandStrangersNamed : public ::testing::TestWithParam<StrangerRefusal> {};

// A name that looks right but holds a character of no band name says which one.
TEST_P(BandStrangersNamed, InTheMessage) {
    const StrangerRefusal& c = GetParam();
    const Outcome<std::int16_t> band = find(c.list, c.text);
    ASSERT_TRUE(Refused(band));
    const std::string& message = std::get<Error>(band).message;
    EXPECT_NE(message.find(std::string("\"") + c.text + "\" (" + c.note + " is in no band name)"),
              std::string::npos)
        << message;
}

INSTANTIATE_TEST_SUITE_P(
    Cli, BandStrangersNamed,
    ::testing::Values(StrangerRefusal{"WavyDash", List::Far, "隣接〰20km", "U+3030"},
                      StrangerRefusal{"ProlongedSoundMark", List::Far, "隣接ー20km", "U+30FC"},
                      StrangerRefusal{"OtherKanji", List::Zone, "平日昼問", "U+554F"}),
    CaseName());

class BandRefused : public ::testing::TestWithParam<BandCase> {};

// The message lists every entry of the list with its position.
TEST_P(BandRefused, ListsTheEntries) {
    const BandCase& c = GetParam();
    const Outcome<std::int16_t> band = find(c.list, c.text);
    ASSERT_TRUE(Refused(band));
    const Error& error = std::get<Error>(band);
    EXPECT_EQ(error.status, kExitUsage);
    EXPECT_NE(error.message.find(std::string("\"") + c.text + "\""), std::string::npos)
        << error.message;
    if (c.list == List::Far) {
        EXPECT_NE(error.message.find("0 市内"), std::string::npos) << error.message;
        EXPECT_NE(error.message.find("6 170km～"), std::string::npos) << error.message;
    } else {
        EXPECT_NE(error.message.find("0 平日昼間"), std::string::npos) << error.message;
        EXPECT_NE(error.message.find("2 深夜"), std::string::npos) << error.message;
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, BandRefused,
                         ::testing::Values(BandCase{"FarPastTheEnd", List::Far, "7", 0},
                                           BandCase{"FarNegative", List::Far, "-1", 0},
                                           BandCase{"FarNotWhole", List::Far, "1.0", 0},
                                           BandCase{"FarUnknownName", List::Far, "市外", 0},
                                           BandCase{"FarZoneName", List::Far, "深夜", 0},
                                           BandCase{"FarEmpty", List::Far, "", 0},
                                           BandCase{"ZonePastTheEnd", List::Zone, "3", 0},
                                           BandCase{"ZoneFarName", List::Zone, "市内", 0}),
                         CaseName());

// ----- plans ------------------------------------------------------------------------------

struct PlanCase {
    const char* name;
    const char* text;
    int slot;
    double code;
};

TELVANA_TEST_PRINTS_NAME(PlanCase)

class PlanFound : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanFound, GivesSlotAndCode) {
    const PlanCase& c = GetParam();
    const Outcome<PlanChoice> plan = find_plan(c.text);
    ASSERT_TRUE(Holds(plan));
    EXPECT_EQ(std::get<PlanChoice>(plan).slot, c.slot);
    EXPECT_SAME_DOUBLE(std::get<PlanChoice>(plan).code, c.code);
}

INSTANTIATE_TEST_SUITE_P(Cli, PlanFound,
                         ::testing::Values(PlanCase{"TimePlus", "タイムプラス", 1, 1},
                                           PlanCase{"DdiPlan2", "DDI割引プラン2", 4, 12.5},
                                           PlanCase{"OcnHomePack", "OCNホームパック", 0, 31},
                                           PlanCase{"DanzenYearOneToTwo", "1年～2年", 7, 3},
                                           PlanCase{"JtYearThreeToFour", "3年～4年", 3, 4},
                                           PlanCase{"NameWithAsciiTilde", "1年~2年", 7, 3},
                                           PlanCase{"SlotCodeFraction", "4=12.5", 4, 12.5},
                                           PlanCase{"SlotCodeAmbiguousNameJt", "3=3", 3, 3},
                                           PlanCase{"SlotCodeAmbiguousNameDdi", "7=4", 7, 4},
                                           PlanCase{"SlotCodeMarker", "4=99", 4, 99},
                                           PlanCase{"SlotCodeNone", "1=0", 1, 0},
                                           PlanCase{"SlotCodeNegativeZeroIsNone", "6=-0", 6, 0},
                                           PlanCase{"SlotCodeTrailingZero", "4=12.50", 4, 12.5},
                                           PlanCase{"SlotCodeFullWidth", "４=１２.５", 4, 12.5}),
                         CaseName());

// Every name the dialog shows, but the one that two slots share, finds its own slot and code.
TEST(PlanCatalog, EveryUniqueNameFindsItsEntry) {
    for (const PlanEntry& entry : plan_catalog) {
        const Outcome<PlanChoice> plan = find_plan(entry.name);
        if (std::string(entry.name) == "2年～3年") {
            EXPECT_TRUE(Refused(plan));
            continue;
        }
        ASSERT_TRUE(Holds(plan)) << entry.name;
        EXPECT_EQ(std::get<PlanChoice>(plan).slot, entry.slot) << entry.name;
        EXPECT_SAME_DOUBLE(std::get<PlanChoice>(plan).code, entry.code);
    }
}

struct PlanRefusal {
    const char* name;
    const char* text;
    std::vector<const char*> message_holds;
};

TELVANA_TEST_PRINTS_NAME(PlanRefusal)

class PlanRefused : public ::testing::TestWithParam<PlanRefusal> {};

TEST_P(PlanRefused, SaysWhatIsValid) {
    const PlanRefusal& c = GetParam();
    const Outcome<PlanChoice> plan = find_plan(c.text);
    ASSERT_TRUE(Refused(plan));
    const Error& error = std::get<Error>(plan);
    EXPECT_EQ(error.status, kExitUsage);
    for (const char* part : c.message_holds) {
        EXPECT_NE(error.message.find(part), std::string::npos) << "missing " << part << " in:\n"
                                                               << error.message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cli, PlanRefused,
    ::testing::Values(PlanRefusal{"AmbiguousName", "2年～3年", {"\"2年～3年\"", "3=3", "7=4"}},
                      PlanRefusal{"UnknownName",
                                  "テレチョイス20",
                                  {"\"テレチョイス20\"", "0=10    テレチョイス10・テレワイズ10",
                                   "4=12.5  DDI割引プラン2", "7=5     3年以上"}},
                      PlanRefusal{"CodeNotInSlot", "4=13", {"\"4=13\"", "4=0", "4=12.5", "4=99"}},
                      PlanRefusal{"CodeOfAnotherSlot", "7=2", {"7=1", "7=3", "7=4", "7=5"}},
                      PlanRefusal{"PercentageNotACode", "6=15", {"6=0", "6=10"}},
                      PlanRefusal{"CodeNotANumber", "4=abc", {"4=12.5"}},
                      PlanRefusal{"CodeEmpty", "4=", {"4=12.5"}},
                      PlanRefusal{"CodeInfinite", "4=inf", {"4=12.5"}},
                      PlanRefusal{"SlotPastTheEnd", "8=1", {"\"8=1\"", "0 to 7"}},
                      PlanRefusal{"SlotMissing", "=1", {"0 to 7"}},
                      PlanRefusal{"SlotNotANumber", "x=1", {"0 to 7"}}),
    CaseName());

// ----- the whole command line -------------------------------------------------------------

struct ArgsCase {
    const char* name;
    std::vector<std::string> args;
    Action action;
    double minutes;
    int u_far;
    int u_zone;
    PlanRecord plans;
};

TELVANA_TEST_PRINTS_NAME(ArgsCase)

class ArgumentsAccepted : public ::testing::TestWithParam<ArgsCase> {};

TEST_P(ArgumentsAccepted, GiveTheRequest) {
    const ArgsCase& c = GetParam();
    const Outcome<Request> parsed = parse_arguments(c.args, kC);
    ASSERT_TRUE(Holds(parsed));
    const Request& request = std::get<Request>(parsed);
    EXPECT_EQ(request.action, c.action);
    if (c.action != Action::Calculate) {
        return;
    }
    EXPECT_SAME_DOUBLE(request.minutes, c.minutes);
    EXPECT_EQ(request.u_far, c.u_far);
    EXPECT_EQ(request.u_zone, c.u_zone);
    for (std::size_t slot = 0; slot < c.plans.size(); ++slot) {
        EXPECT_SAME_DOUBLE(request.plans[slot], c.plans[slot]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cli, ArgumentsAccepted,
    ::testing::Values(
        ArgsCase{"Defaults", {"3"}, Action::Calculate, 3, 0, 0, {}},
        ArgsCase{"BandsByName",
                 {"1.5", "--distance", "隣接～20km", "--time", "深夜"},
                 Action::Calculate,
                 1.5,
                 1,
                 2,
                 {}},
        ArgsCase{"BandsWithEqualsBeforeMinutes",
                 {"--distance=3", "--time=1", "2"},
                 Action::Calculate,
                 2,
                 3,
                 1,
                 {}},
        ArgsCase{"BlanksAroundMinutes", {" 3 "}, Action::Calculate, 3, 0, 0, {}},
        ArgsCase{"FullWidthMinutes", {"１２．５"}, Action::Calculate, 12.5, 0, 0, {}},
        ArgsCase{"ExponentMinutes", {"1e2"}, Action::Calculate, 100, 0, 0, {}},
        ArgsCase{"NegativeMinutes", {"-3"}, Action::Calculate, -3, 0, 0, {}},
        ArgsCase{"NegativeMinutesAfterDashes",
                 {"--time", "2", "--", "-3"},
                 Action::Calculate,
                 -3,
                 0,
                 2,
                 {}},
        // Given as given: シャベリッチ does not clear タイムプラス here, unlike in the dialog.
        ArgsCase{"BothNttSlotsAsGiven",
                 {"3", "--plan", "タイムプラス", "--plan", "シャベリッチ"},
                 Action::Calculate,
                 3,
                 0,
                 0,
                 {40, 1, 0, 0, 0, 0, 0, 0}},
        ArgsCase{"PlansByNameAndCode",
                 {"3", "--plan=4=12.5", "--plan", "7=3", "--plan", "ハートライン長でん割引"},
                 Action::Calculate,
                 3,
                 0,
                 0,
                 {0, 0, 0, 0, 12.5, 25, 0, 3}},
        ArgsCase{"Help", {"--help"}, Action::Help, 0, 0, 0, {}},
        ArgsCase{"ShortHelp", {"-h"}, Action::Help, 0, 0, 0, {}},
        ArgsCase{"HelpBeforeALaterError", {"--help", "--bogus"}, Action::Help, 0, 0, 0, {}},
        ArgsCase{"Version", {"--version"}, Action::Version, 0, 0, 0, {}},
        ArgsCase{"Batch", {"--batch"}, Action::Batch, 0, 0, 0, {}},
        ArgsCase{"BatchLineBuffered", {"--line-buffered", "--batch"}, Action::Batch, 0, 0, 0, {}},
        ArgsCase{"RangeWithBandsAndPlan",
                 {"--range", "0:10:0.5", "--distance", "1", "--time=2", "--plan", "4=12.5"},
                 Action::Range,
                 0,
                 1,
                 2,
                 {0, 0, 0, 0, 12.5, 0, 0, 0}},
        ArgsCase{"LogFromStandardInputWithPlan",
                 {"--log", "-", "--csv", "--bom", "--plan", "7=3"},
                 Action::Log,
                 0,
                 0,
                 0,
                 {0, 0, 0, 0, 0, 0, 0, 3}}),
    CaseName());

struct ArgsRefusal {
    const char* name;
    std::vector<std::string> args;
    const char* message_holds;
};

TELVANA_TEST_PRINTS_NAME(ArgsRefusal)

class ArgumentsRefused : public ::testing::TestWithParam<ArgsRefusal> {};

TEST_P(ArgumentsRefused, AreUsageErrors) {
    const ArgsRefusal& c = GetParam();
    const Outcome<Request> parsed = parse_arguments(c.args, kC);
    ASSERT_TRUE(Refused(parsed));
    const Error& error = std::get<Error>(parsed);
    EXPECT_EQ(error.status, kExitUsage);
    EXPECT_NE(error.message.find(c.message_holds), std::string::npos) << error.message;
}

INSTANTIATE_TEST_SUITE_P(
    Cli, ArgumentsRefused,
    ::testing::Values(
        ArgsRefusal{"Nothing", {}, "missing MINUTES"},
        ArgsRefusal{"OnlyOptions", {"--time", "深夜"}, "missing MINUTES"},
        ArgsRefusal{"MinutesNotANumber", {"abc"}, "\"abc\" is not a number; write it as"},
        ArgsRefusal{"MinutesEmpty", {""}, "\"\" is not a number"},
        ArgsRefusal{"MinutesInfinite", {"inf"}, "is not a finite number"},
        ArgsRefusal{"MinutesNaN", {"nan"}, "is not a finite number"},
        ArgsRefusal{"MinutesOutOfRange", {"1e400"}, "\"1e400\" is too large for a double"},
        ArgsRefusal{"MinutesUnderflow", {"1e-400"}, "\"1e-400\" is too close to 0"},
        ArgsRefusal{"MinutesWithUnit", {"3分"}, "\"3分\" is not a number"},
        ArgsRefusal{"MinutesWithControlCharacters", {"3\r\x1b[31m"}, "\"3\\r\\x1b[31m\" is"},
        ArgsRefusal{"TwoMinutes", {"3", "4"}, "unexpected argument \"4\""},
        ArgsRefusal{"UnknownOption", {"3", "--bogus"}, "unknown option \"--bogus\""},
        ArgsRefusal{"UnknownShortOption", {"-x", "3"}, "unknown option \"-x\""},
        ArgsRefusal{"ValueOnFlag", {"3", "--batch=1"}, "unknown option"},
        ArgsRefusal{"OptionWithoutValue", {"3", "--distance"}, "--distance needs a value"},
        ArgsRefusal{"UnknownBand", {"3", "--distance", "9"}, "unknown distance band \"9\""},
        ArgsRefusal{"UnknownTimeBand", {"3", "--time", "夜"}, "unknown time band \"夜\""},
        ArgsRefusal{"BandTwice", {"3", "--distance", "1", "--distance", "2"}, "more than once"},
        ArgsRefusal{"AmbiguousPlan", {"3", "--plan", "2年～3年"}, "3=3"},
        ArgsRefusal{"InvalidCode", {"3", "--plan", "1=3"}, "1=2"},
        ArgsRefusal{"TwoPlansOneSlot",
                    {"3", "--plan", "タイムプラス", "--plan", "エリアプラス"},
                    "more than one plan for slot 1"},
        ArgsRefusal{"BatchWithMinutes", {"--batch", "3"}, "--batch"},
        ArgsRefusal{"BatchWithPlan", {"--plan", "1=1", "--batch"}, "--batch"},
        ArgsRefusal{
            "BatchWithCsv", {"--batch", "--csv"}, "--csv goes with --range, --log or --cheapest"},
        ArgsRefusal{"CsvAlone", {"3", "--csv"}, "--csv goes with --range, --log or --cheapest"},
        ArgsRefusal{"BomWithoutCsv", {"--range", "0:1:1", "--bom"}, "--bom goes with --csv"},
        ArgsRefusal{"RangeAndLog", {"--range", "0:1:1", "--log", "-"}, "do not go together"},
        ArgsRefusal{"RangeAndBatch", {"--batch", "--range", "0:1:1"}, "do not go together"},
        ArgsRefusal{"RangeWithMinutes", {"3", "--range", "0:1:1"}, "unexpected argument \"3\""},
        ArgsRefusal{"RangeTwice", {"--range", "0:1:1", "--range=0:2:1"}, "more than once"},
        ArgsRefusal{"RangeWithoutValue", {"--range"}, "--range needs a value"},
        ArgsRefusal{"LogWithBand", {"--log", "-", "--distance", "1"}, "--distance and --time"},
        ArgsRefusal{"LogWithEmptyName", {"--log="}, "--log needs a file name"}),
    CaseName());

// MINUTES follow the locale: a comma in German, and a period there is no decimal separator.
TEST(ArgumentsLocale, MinutesUseTheLocaleSeparator) {
    const Outcome<Request> comma = parse_arguments({"1,5"}, kGerman);
    ASSERT_TRUE(Holds(comma));
    EXPECT_SAME_DOUBLE(std::get<Request>(comma).minutes, 1.5);

    const Outcome<Request> negative = parse_arguments({"-1,5"}, kGerman);
    ASSERT_TRUE(Holds(negative));
    EXPECT_SAME_DOUBLE(std::get<Request>(negative).minutes, -1.5);

    const Outcome<Request> period = parse_arguments({"1.5"}, kGerman);
    ASSERT_TRUE(Refused(period));
    // The message shows how the locale writes a fraction.
    EXPECT_NE(std::get<Error>(period).message.find("1,5"), std::string::npos)
        << std::get<Error>(period).message;
}

// SLOT=CODE is written with a period in every locale, like the codes of the plan table.
TEST(ArgumentsLocale, PlanCodesUseAPeriod) {
    const Outcome<Request> parsed = parse_arguments({"3", "--plan", "4=12.5"}, kGerman);
    ASSERT_TRUE(Holds(parsed));
    EXPECT_SAME_DOUBLE(std::get<Request>(parsed).plans[4], 12.5);
}

} // namespace
