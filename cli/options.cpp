/*
 * Holds the table in which command-line options are looked up, the functions that store bands,
 * plans and single values, and the text of --help. A lookup yields a row, whose store function
 * writes to Given, which records what has been seen, and to Request, which the run reads; a
 * refusal comes back as an Error. The help walks the same table for its option list and sets it
 * among fixed passages; those marked for translation go through say only when the help is built.
 */
#include "cli/options.h"

#include "cli/batch.h"
#include "cli/cheapest.h"
#include "cli/choices.h"
#include "cli/cli_text.h"
#include "cli/log_totals.h"
#include "cli/plans.h"
#include "cli/range.h"
#include "cli/single_call.h"
#include "cli/stream_io.h"
#include "rules/band_choice.h"
#include "rules/plans_report.h"
#include "rules/profile_line.h"
#include "rules/wording.h"

#include "engine/plan.h"
#include "platform/version.h"

#include <cstdint>
#include <optional>
#include <variant>

namespace telvana::cli {

// A row takes effect only once its address is here, as find_option and help_text look nowhere
// else. kMinutesOption has neither name nor store, so it can never be found and is here for --help
// alone.
const std::vector<const Option*> options = {
    &kMinutesOption,  &kDistanceOption,     &kTimeOption,  &kPlanOption,    &kRangeOption,
    &kCheapestOption, &kEveryLengthOption,  &kLogOption,   &kProfileOption, &kPlansOption,
    &kCsvOption,      &kBomOption,          &kChartOption, &kSizeOption,    &kFormatOption,
    &kBatchOption,    &kLineBufferedOption, &kHelpOption,  &kVersionOption,
};

// The message shows the row's long name even when the short one was typed, so the row must have a
// name to fill %1 with.
Error given_twice(const Option& option) {
    return usage_error(
        say(QT_TRANSLATE_NOOP("TelvanaCalc", "option %1 given more than once"), option.name));
}

std::optional<Error> keep_once(const Option& option, std::optional<std::string>& text,
                               std::string_view value) {
    // Presence decides, not content: an empty value fills the optional too, so --size "" followed
    // by --size 800x600 is refused and the first value stays.
    if (text) {
        return given_twice(option);
    }
    text = std::string(value);
    return std::nullopt;
}

namespace {

// A band given at most once (seen), read into band.
std::optional<Error> store_band(const Option& option, bool& seen,
                                Outcome<std::int16_t> (*find)(std::string_view text),
                                std::string_view value, std::int16_t& band) {
    // A separate flag is needed because band holds a default that a given value may equal: --time
    // 0 followed by --time 1 must still be refused.
    if (seen) {
        return given_twice(option);
    }
    // Set before the lookup, so a band that is not found counts as given too; band itself then
    // keeps its earlier value.
    seen = true;
    Outcome<std::int16_t> found = find(value);
    if (Error* error = std::get_if<Error>(&found)) {
        return *error;
    }
    band = std::get<std::int16_t>(found);
    return std::nullopt;
}

} // namespace

// Distance and time differ only in the flag, finder and field they pass to store_band, so giving
// one does not count against the other.
std::optional<Error> store_distance(const Option& option, const OptionValue& value, Given& given,
                                    Request& request) {
    return store_band(option, given.far_band, find_far_band, value.text, request.u_far);
}

std::optional<Error> store_time(const Option& option, const OptionValue& value, Given& given,
                                Request& request) {
    return store_band(option, given.zone_band, find_zone_band, value.text, request.u_zone);
}

// The slot is known only once the text has been read, so an unknown plan is refused before the
// slot is looked at. With SLOT=CODE, 3=3 sets plan_slots[3] and puts 3 in request.plans[3]; a
// second plan for slot 3 is then refused, while other slots stay open.
std::optional<Error> store_plan(const Option&, const OptionValue& value, Given& given,
                                Request& request) {
    Outcome<PlanChoice> plan = find_plan(value.text);
    if (Error* error = std::get_if<Error>(&plan)) {
        return *error;
    }
    const PlanChoice choice = std::get<PlanChoice>(plan);
    // Indexes plan_slots, plan_group_names and request.plans unchecked, so find_plan has to return
    // a slot that all three hold.
    const std::size_t slot = static_cast<std::size_t>(choice.slot);
    if (given.plan_slots[slot]) {
        return usage_error(
            say(QT_TRANSLATE_NOOP("TelvanaCalc", "more than one plan for slot %1 (%2)"),
                std::to_string(choice.slot), plan_group_names[slot]));
    }
    // The flag takes the slot whatever the code, so SLOT=0, no plan, also rules out a second plan
    // for it.
    given.plan_slots[slot] = true;
    request.plans[slot] = choice.code;
    return std::nullopt;
}

// Names are compared whole, so an abbreviation such as --dist is not found. The null tests come
// first because comparing a string_view with a null pointer is undefined; they also keep the
// MINUTES row from matching.
const Option* find_option(std::string_view name) {
    for (const Option* option : options) {
        if ((option->name != nullptr && name == option->name) ||
            (option->short_name != nullptr && name == option->short_name)) {
            return option;
        }
    }
    return nullptr;
}

namespace {

// Where the options' descriptions begin, and the widest name that leaves them room on its line.
constexpr std::size_t kHelpColumn = 19;

// The macro only marks the literal for translation, so the constant holds the source wording until
// say gets it. carriers_line follows at once in help_text, so this passage has to end by
// introducing the carriers.
const char* const kUsage = QT_TRANSLATE_NOOP(
    "TelvanaCalc", "Usage: telvana-calc MINUTES [--distance BAND] [--time BAND] [--plan PLAN]...\n"
                   "       telvana-calc --range FROM:TO:STEP [--csv [--bom]] [--distance BAND]\n"
                   "                    [--time BAND] [--plan PLAN]...\n"
                   "       telvana-calc --chart FILE --range FROM:TO:STEP [--size WxH]\n"
                   "                    [--format svg|png] [--every-length]\n"
                   "                    [--distance BAND] [--time BAND] [--plan PLAN]...\n"
                   "       telvana-calc --cheapest [--range FROM:TO] [--csv [--bom]]\n"
                   "                    [--every-length] [--distance BAND] [--time BAND]\n"
                   "                    [--plan PLAN]...\n"
                   "       telvana-calc --log FILE [--csv [--bom]] [--plan PLAN]...\n"
                   "       telvana-calc --log FILE --plans [--csv [--bom]] [--plan PLAN]...\n"
                   "       telvana-calc --profile FILE [--plans] [--csv [--bom]] [--plan PLAN]...\n"
                   "       telvana-calc --chart FILE (--log FILE --plans | --profile FILE)\n"
                   "                    [--size WxH] [--plan PLAN]...\n"
                   "       telvana-calc --batch [--line-buffered]\n"
                   "       telvana-calc --help | --version\n"
                   "\n"
                   "Prints what a call of MINUTES minutes costs with each carrier under the\n"
                   "built-in tariffs of 2000-04-11, with the given discount plans applied, one\n"
                   "carrier a line:\n");

// Lines are broken by hand, and a translation has to do the same, as help_text joins the passages
// without wrapping them. The closing empty line parts this one from kLogAndPlans.
const char* const kRangeAndCheapest = QT_TRANSLATE_NOOP(
    "TelvanaCalc",
    "The range table has a column of minutes, one for each carrier and one naming the\n"
    "cheapest carrier (on a tie, all of them, joined by \" / \"). Each row is\n"
    "calculated at the length it shows: FROM + i × STEP rounded to the 15 significant\n"
    "digits that every figure is shown with, so that a row gives what a single call\n"
    "of its length gives (0.1 + 14 × 0.1 is 1.5000000000000002 minutes, past 90 s,\n"
    "where a price may change; its row shows 1.5 and is 1.5). Printing all 17 digits\n"
    "instead would show lengths nobody types. In a terminal narrower than the table,\n"
    "the columns are headed by the carriers' prefixes, their names once above.\n"
    "\n"
    "The cheapest table has a row for each run of whole seconds of call (over FROM\n"
    "up to TO) with the same cheapest carriers: in seconds, over S1 up to and\n"
    "including S2, a row's S1 the S2 of the row before; in minutes, its first and\n"
    "last second, each giving that row's charges as MINUTES; the range of the\n"
    "cheapest charge over it; the cheapest carriers (on a tie, all of them, going on\n"
    "in the lines below where a row would pass 80 columns). With --every-length a\n"
    "row is an interval of every call length, fractions of a second too, the first\n"
    "from FROM itself, since charges change just past whole seconds. Its CSV gives\n"
    "the same with the exact first and last call lengths.\n"
    "\n");

// Nothing ties these rules to the code that applies them, so a change to header detection, ties or
// plan combinations has to be made here too. By the header rule, a first line of x,0,0 is a call
// and so a bad line, since 0 is a band's position.
const char* const kLogAndPlans = QT_TRANSLATE_NOOP(
    "TelvanaCalc",
    "A log has one call a line: MINUTES,DISTANCE,TIME, separated by commas or tabs,\n"
    "MINUTES written with a period (full-width digits too), the bands by name or\n"
    "position; further fields (a date, a number, a note) are ignored. Blank lines\n"
    "and lines beginning with # are skipped, and so is a header: a first line that\n"
    "cannot be a call, its MINUTES holding no digit and neither band field a band\n"
    "(分,距離,時間帯); any other first line is a call. For each carrier it prints\n"
    "the number of calls, their total charge and the number of calls for which it is\n"
    "the cheapest (a tie counts for each), then the total when every call is made\n"
    "with its cheapest carrier; each total is the exact sum of the charges, rounded\n"
    "once. A bad line stops the run without totals.\n"
    "\n"
    "With --plans the log is read once. It opens with what to choose: the carrier\n"
    "and plans of the lowest total, and what they save against the cheapest carrier\n"
    "without a plan (on equal totals the fewest plans, then the first carrier; no\n"
    "year discount unless given). Then, for each carrier with plans, it shows the\n"
    "total without a plan of its own, the total with each plan alone and what it\n"
    "saves, best saving first, and the best combination of the carrier's plans\n"
    "among those the options dialog can hold (シャベリッチ never beside an NTT(2)\n"
    "plan; another NTT(1) plan beside one when chosen after it, until the dialog\n"
    "opens again). The year discounts (年々割引, だんぜん年割) are shown as a\n"
    "condition (\"if you have been a customer for 2年～3年\"), not as a choice;\n"
    "だんぜん年割 has no effect beside だんぜん昼割. Plans given with --plan are held\n"
    "and the search covers the other groups. Last, the total when every call takes\n"
    "its cheapest carrier and plans: a bound that no choice reaches, as a plan binds\n"
    "all calls of its carrier. The CSV has the columns\n"
    "事業者,区分,プラン,条件,合計,節約額.\n");

// help_text fills %1 with kMaxProfileCount, so the limit shown follows the constant. A row of
// 20,3,0,0 stands for twenty calls of 3 minutes, each in the first distance and time band.
const char* const kProfile = QT_TRANSLATE_NOOP(
    "TelvanaCalc",
    "\n"
    "A usage profile (--profile) has one row a line: COUNT,MINUTES,DISTANCE,TIME,\n"
    "COUNT calls of MINUTES minutes each in those bands, COUNT a whole number from 1\n"
    "to %1; the rest is read as a log's line, MINUTES 0 or more. A first line\n"
    "whose COUNT holds no digit, such as 回数,利用時間,距離区分,時間帯, is a header.\n"
    "It stands for the log with each row written out COUNT times: the same totals,\n"
    "plans and choice, each total the exact sum of every call's charge. It is read\n"
    "with a log's encodings and its errors name the row's line.\n"
    "\n"
    "With --chart FILE, --log FILE --plans and --profile FILE draw the month's total\n"
    "per carrier as bars, without a plan of its own and with its best plans, the\n"
    "choice the report opens with marked.\n");

// Only the line length is filled in, from io::kMaxLineBytes. The band ranges, eight slots and six
// charges are written out and need changing by hand if a band, slot or carrier is added. The
// "order above" is that of carriers_line.
const char* const kBatchAndEncodings = QT_TRANSLATE_NOOP(
    "TelvanaCalc",
    "\n"
    "\n"
    "Batch mode reads one case a line, fields separated by spaces or tabs:\n"
    "  MINUTES FAR ZONE P0 P1 P2 P3 P4 P5 P6 P7\n"
    "numbers written with a period whatever the locale; FAR 0 to 6 and ZONE 0 to 2\n"
    "are band positions; P0 to P7 are the eight plan slots, any finite values,\n"
    "unchecked. Blank lines and lines beginning with # are skipped. Each case gives\n"
    "one line: the six charges in the order above, separated by a space, each in the\n"
    "shortest form that reads back to the same double. The first bad line stops the\n"
    "run.\n"
    "\n"
    "A log is UTF-8 (with or without a byte-order mark), UTF-16 with a byte-order\n"
    "mark (Notepad's \"Unicode\"), or, when it is not UTF-8, Shift_JIS (code page\n"
    "932) as Japanese Windows programs save it; any other file is refused with the\n"
    "line that does not read. Batch input is UTF-8 (a byte-order mark at the start\n"
    "is skipped). Both take LF or CRLF line ends; a line longer than\n"
    "%1 bytes is a bad line.\n");

// Ends with the heading for kExamples, which help_text adds next without say, so nothing may be
// put between the two.
const char* const kChart = QT_TRANSLATE_NOOP(
    "TelvanaCalc",
    "\n"
    "Chart mode draws each carrier's charge from FROM to TO minutes as a step line, a\n"
    "step exactly where the charge changes (STEP sets how finely the range is\n"
    "explored; the steps are found from the charges themselves). The title names the\n"
    "bands and the plans; the legend the carriers, each in its own colour and dash\n"
    "pattern, one entry for carriers with the same charges all along; a strip along\n"
    "the minutes shows the cheapest carrier of each interval, as in the cheapest\n"
    "table. An existing FILE is replaced only once the new chart is complete. No\n"
    "display is needed.\n"
    "\n"
    "Examples:\n");

// Commands, the same in every language.
const char* const kExamples =
    "  telvana-calc 3 --distance 30～60km --plan だんぜん昼割\n"
    "  telvana-calc --range 0:10:0.5 --distance 隣接～20km\n"
    "  telvana-calc --range 0:10:0.5 --distance 隣接～20km --csv --bom > calls.csv\n"
    "  telvana-calc --cheapest --range 0:10 --distance 隣接～20km\n"
    "  telvana-calc --chart calls.svg --range 0:10:0.05 --distance 隣接～20km\n"
    "  telvana-calc --chart - --format png --range 0:10:0.05 > calls.png\n"
    "  telvana-calc --log calls.csv --plan テレチョイス15・テレワイズ15\n"
    "  telvana-calc --log calls.csv --plans --plan 3=3\n"
    "  telvana-calc --profile month.csv --plans\n"
    "  telvana-calc --chart month.svg --profile month.csv\n"
    "  printf '3 0 0 0 0 0 0 0 0 0 0\\n' | telvana-calc --batch\n";

// The exit statuses are spelled out and have to be kept in step by hand with what each mode
// returns.
const char* const kCsvAndStatus = QT_TRANSLATE_NOOP(
    "TelvanaCalc",
    "A CSV file opens in a spreadsheet as UTF-8 text separated by commas, its\n"
    "figures with a period. In LibreOffice Calc choose the character set Unicode\n"
    "(UTF-8), the separator Comma and the language English (USA), which reads the\n"
    "figures right in every locale; from the command line:\n"
    "  libreoffice --calc --infilter=\"CSV:44,34,76,1,,1033\" FILE.csv\n"
    "\n"
    "Exit status: 0 success; 1 a bad batch or log line, charges out of range in batch\n"
    "or log mode, or a failed read or write (a chart file that cannot be written,\n"
    "too); 2 a bad command line, or a log file that cannot be read.\n");

// "  --distance BAND  the distance band, …": the name and its value, then the description from
// kHelpColumn on, on the line below when the name leaves it no room.
std::string option_lines(const Option& option) {
    std::string label = option.name == nullptr ? std::string("MINUTES") : std::string(option.name);
    if (option.short_name != nullptr) {
        label = std::string(option.short_name) + ", " + label;
    }
    if (option.value != nullptr) {
        label += std::string(" ") + option.value;
    }
    std::string out = "  " + label;
    // At least two spaces must stand before the description. "  --distance BAND" is 17 characters,
    // and 17 + 2 does not pass 19, so it is padded by two; "  --format svg|png" is 18, and 20
    // does, so its description starts on the next line. The size is in bytes, which match columns
    // while names and values are ASCII.
    if (out.size() + 2 > kHelpColumn) {
        out += "\n";
        out.append(kHelpColumn, ' ');
    } else {
        out.append(kHelpColumn - out.size(), ' ');
    }
    // Lines after the first are indented to the same column. A help text must not end in a line
    // break, which would leave a line of spaces; the last break is added on return.
    for (const char ch : say(option.help)) {
        out += ch;
        if (ch == '\n') {
            out.append(kHelpColumn, ' ');
        }
    }
    return out + "\n";
}

// The separator goes before every name but the first. carrier_name has to give a std::string, as
// two C strings cannot be joined with +.
std::string carriers_line() {
    std::string carriers;
    for (std::size_t comp = 0; comp < kCarriers; ++comp) {
        carriers += (carriers.empty() ? "" : ", ") + carrier_name(comp);
    }
    return "  " + carriers + "\n";
}

} // namespace

// Passages refer to one another by place, the --chart row to what is "below" and batch mode to the
// order "above", so moving one can make another wrong. The text is built anew at each call, so say
// runs then and not at start-up.
std::string help_text() {
    std::string text =
        say(kUsage) + carriers_line() +
        say(QT_TRANSLATE_NOOP("TelvanaCalc",
                              "The line of the cheapest carrier ends in %1; on a tie, every "
                              "line with the\nlowest charge does.\n"),
            kCheapestMark) +
        "\n";
    for (const Option* option : options) {
        text += option_lines(*option);
    }
    // Bands and plans are listed by functions, with only their headings written here, so a change
    // to those lists needs no edit in this text.
    text += "\n" + say(QT_TRANSLATE_NOOP("TelvanaCalc", "Distance bands:\n")) + far_band_lines() +
            say(QT_TRANSLATE_NOOP("TelvanaCalc", "Time bands:\n")) + zone_band_lines() +
            say(QT_TRANSLATE_NOOP("TelvanaCalc",
                                  "Plans (SLOT=CODE, name, group; SLOT=0 is no plan):\n")) +
            texts::plan_lines() + "\n" + say(kRangeAndCheapest) + say(kLogAndPlans) +
            say(kNoMonthlyFees) + say(kProfile, std::to_string(kMaxProfileCount)) +
            say(kBatchAndEncodings, std::to_string(io::kMaxLineBytes)) + say(kChart) + kExamples +
            say(kCsvAndStatus);
    return text;
}

// Ends without a line break, unlike help_text, so printing it as a line takes one more.
std::string version_text() { return std::string("telvana-calc ") + TELVANA_VERSION_STRING; }

} // namespace telvana::cli
