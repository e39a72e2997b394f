#include "cli/calc_cli.h"
#include "cli/cheapest.h"
#include "cli/cli_text.h"
#include "cli/range.h"
#include "cli/stream_io.h"

#include "engine/names.h"
#include "engine/plan.h"
#include "platform/numtext.h"
#include "platform/version.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace telvana::cli {

using detail::from_utf8;
using detail::shortest_text;

namespace {

const char* const kTryHelp = "\nTry 'telvana-calc --help' for more information.";

Error usage(std::string message) { return Error{kExitUsage, std::move(message)}; }

std::string quoted(std::string_view text) { return detail::quote(text); }

std::string without_last_newline(std::string text) {
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

// A whole number written with digits only ("0" to "99…"), full-width digits already folded.
std::optional<int> read_position(const QString& text) {
    if (text.isEmpty() || text.size() > 4) {
        return std::nullopt;
    }
    for (QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) {
            return std::nullopt;
        }
    }
    return text.toInt();
}

template <std::size_t N> std::string band_lines(const std::array<const char*, N>& names) {
    std::string out;
    for (std::size_t i = 0; i < N; ++i) {
        out += "  " + std::to_string(i) + " " + names[i] + "\n";
    }
    return out;
}

template <std::size_t N>
Outcome<std::int16_t> find_band(std::string_view text, const std::array<const char*, N>& names,
                                std::optional<std::int16_t> (*by_name)(std::string_view),
                                const char* kind) {
    if (const std::optional<std::int16_t> band = by_name(text)) {
        return *band;
    }
    const QString given = fold_full_width(from_utf8(text));
    if (const std::optional<int> position = read_position(given)) {
        if (*position < static_cast<int>(N)) {
            return static_cast<std::int16_t>(*position);
        }
    }
    return usage(std::string("unknown ") + kind + " " + quoted(text) + band_name_strangers(text) +
                 "; give one of these names or its position:\n" +
                 without_last_newline(band_lines(names)));
}

Outcome<PlanChoice> find_plan_by_code(std::string_view text, const QString& slot_text,
                                      const QString& code_text) {
    const std::optional<int> slot = read_position(slot_text);
    if (!slot || *slot >= kPlanSlots) {
        return usage("plan " + quoted(text) + ": SLOT must be 0 to " +
                     std::to_string(kPlanSlots - 1) + "; the plans are:\n" +
                     without_last_newline(detail::plan_lines()));
    }
    const std::optional<double> code = detail::read_plain_number(code_text.toStdString());
    if (!code || !plan_code_valid(*slot, *code)) {
        const std::size_t index = static_cast<std::size_t>(*slot);
        return usage("plan " + quoted(text) + ": slot " + std::to_string(*slot) + " (" +
                     plan_group_names[index] + ") holds none but these codes:\n" +
                     without_last_newline(detail::plan_lines(*slot)));
    }
    return PlanChoice{*slot, *code == 0 ? 0.0 : *code}; // never -0
}

// "960x600" (x, X or ×, full-width forms folded): the chart's width and height in pixels.
std::optional<Error> read_chart_size(std::string_view text, ChartRequest& chart) {
    const QString given =
        fold_full_width(from_utf8(text)).toLower().replace(QChar(0xd7), QLatin1Char('x'));
    const QStringList sides = given.split(QLatin1Char('x'));
    const std::optional<int> width = sides.size() == 2 ? read_position(sides[0]) : std::nullopt;
    const std::optional<int> height = sides.size() == 2 ? read_position(sides[1]) : std::nullopt;
    const auto fits = [](std::optional<int> side) {
        return side && *side >= kChartSideMin && *side <= kChartSideMax;
    };
    if (!fits(width) || !fits(height)) {
        return usage("size " + quoted(text) + " is not WIDTHxHEIGHT in pixels, each from " +
                     std::to_string(kChartSideMin) + " to " + std::to_string(kChartSideMax) +
                     " (e.g. 960x600)");
    }
    chart.width = *width;
    chart.height = *height;
    return std::nullopt;
}

// The chart's file: its name decides the format.
std::optional<Error> read_chart_file(const std::string& file, ChartRequest& chart) {
    // Only the ending is read here; the file is written under the bytes given.
    const QString name = from_utf8(file);
    if (name.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        chart.format = ChartFormat::Svg;
    } else if (name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        chart.format = ChartFormat::Png;
    } else {
        return usage("chart file " + quoted(file) +
                     " must end in .svg (a vector picture) or .png (a bitmap)");
    }
    chart.file = file;
    return std::nullopt;
}

} // namespace

Outcome<std::int16_t> find_far_band(std::string_view text) {
    return find_band(text, far_band_names, far_band_by_name, "distance band");
}

Outcome<std::int16_t> find_zone_band(std::string_view text) {
    return find_band(text, zone_band_names, zone_band_by_name, "time band");
}

Outcome<PlanChoice> find_plan(std::string_view text) {
    const QString given = fold_full_width(from_utf8(text));
    const qsizetype equals = given.indexOf(QLatin1Char('='));
    if (equals >= 0) {
        return find_plan_by_code(text, given.left(equals), given.mid(equals + 1));
    }
    std::vector<const PlanEntry*> matches;
    for (const PlanEntry& entry : plan_catalog) {
        if (fold_full_width(QString::fromUtf8(entry.name)) == given) {
            matches.push_back(&entry);
        }
    }
    if (matches.size() == 1) {
        return PlanChoice{matches.front()->slot, matches.front()->code};
    }
    if (matches.empty()) {
        return usage("unknown plan " + quoted(text) + "; give one of these names, or SLOT=CODE:\n" +
                     without_last_newline(detail::plan_lines()));
    }
    std::string message =
        "plan " + quoted(text) + " is in more than one slot; say which as SLOT=CODE:";
    for (const PlanEntry* entry : matches) {
        message += "\n  " + std::to_string(entry->slot) + "=" + shortest_text(entry->code) + " (" +
                   plan_group_names[static_cast<std::size_t>(entry->slot)] + ")";
    }
    return usage(std::move(message));
}

Outcome<Request> parse_arguments(const std::vector<std::string>& args, const QLocale& locale) {
    Request request;
    std::optional<std::string> minutes_text;
    bool batch = false;
    bool plans_search = false; // --plans
    std::optional<std::string> range_text;
    std::optional<std::string> log_path;
    bool far_given = false;
    bool zone_given = false;
    std::array<bool, kPlanSlots> slot_given{};
    bool options_ended = false;
    std::optional<std::string> chart_file;
    std::optional<std::string> chart_size;
    bool cheapest = false;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Negative minutes ("-3", "-1,5") are not options.
        const bool looks_like_option = !options_ended && arg.size() >= 2 && arg[0] == '-' &&
                                       !read_number(from_utf8(arg), locale);
        if (!looks_like_option) {
            if (minutes_text) {
                return usage("unexpected argument " + quoted(arg) + kTryHelp);
            }
            minutes_text = arg;
            continue;
        }
        if (arg == "--") {
            options_ended = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            request.action = Action::Help;
            return request;
        }
        if (arg == "--version") {
            request.action = Action::Version;
            return request;
        }
        if (arg == "--batch") {
            batch = true;
            continue;
        }
        if (arg == "--cheapest") {
            cheapest = true;
            continue;
        }
        if (arg == "--csv") {
            request.csv = true;
            continue;
        }
        if (arg == "--bom") {
            request.bom = true;
            continue;
        }
        if (arg == "--plans") {
            plans_search = true;
            continue;
        }
        if (arg == "--line-buffered") {
            request.line_buffered = true;
            continue;
        }

        // The options with a value: "--time 深夜" or "--time=深夜".
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        if (name == "--distance" || name == "--time" || name == "--plan" || name == "--range" ||
            name == "--log" || name == "--chart" || name == "--size") {
            std::string value;
            if (equals != std::string::npos) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                return usage("option " + name + " needs a value" + kTryHelp);
            }
            if (name == "--range" || name == "--log" || name == "--chart" || name == "--size") {
                std::optional<std::string>& given = name == "--range"   ? range_text
                                                    : name == "--log"   ? log_path
                                                    : name == "--chart" ? chart_file
                                                                        : chart_size;
                if (given) {
                    return usage("option " + name + " given more than once");
                }
                given = value;
                continue;
            }
            if (name == "--plan") {
                Outcome<PlanChoice> plan = find_plan(value);
                if (Error* error = std::get_if<Error>(&plan)) {
                    return *error;
                }
                const PlanChoice choice = std::get<PlanChoice>(plan);
                const std::size_t slot = static_cast<std::size_t>(choice.slot);
                if (slot_given[slot]) {
                    return usage("more than one plan for slot " + std::to_string(choice.slot) +
                                 " (" + plan_group_names[slot] + ")");
                }
                slot_given[slot] = true;
                request.plans[slot] = choice.code;
                continue;
            }
            const bool is_far = name == "--distance";
            bool& given = is_far ? far_given : zone_given;
            if (given) {
                return usage("option " + name + " given more than once");
            }
            given = true;
            Outcome<std::int16_t> band = is_far ? find_far_band(value) : find_zone_band(value);
            if (Error* error = std::get_if<Error>(&band)) {
                return *error;
            }
            (is_far ? request.u_far : request.u_zone) = std::get<std::int16_t>(band);
            continue;
        }

        return usage("unknown option " + quoted(arg) + kTryHelp);
    }

    const int modes = int(batch) + int(range_text.has_value()) + int(log_path.has_value());
    if (modes > 1) {
        return usage("--batch, --range and --log do not go together" + std::string(kTryHelp));
    }
    if (plans_search && !log_path) {
        return usage("--plans goes with --log FILE" + std::string(kTryHelp));
    }
    if (request.bom && !request.csv) {
        return usage("--bom goes with --csv" + std::string(kTryHelp));
    }
    if (cheapest) {
        if (batch || log_path || chart_file || chart_size || minutes_text) {
            return usage("--cheapest takes --range FROM:TO, --csv, --bom, --distance, --time and "
                         "--plan, nothing else" +
                         std::string(kTryHelp));
        }
        Range span{kCheapestFrom, kCheapestTo, 0, 0};
        if (range_text) {
            Outcome<Range> given = parse_span(*range_text, locale);
            if (Error* error = std::get_if<Error>(&given)) {
                return *error;
            }
            span = std::get<Range>(given);
        }
        request.range = span;
        request.action = Action::Cheapest;
        return request;
    }
    if (request.csv && !range_text && !log_path) {
        return usage("--csv goes with --range, --log or --cheapest" + std::string(kTryHelp));
    }
    const bool plans_given =
        std::find(slot_given.begin(), slot_given.end(), true) != slot_given.end();
    if (batch) {
        if (minutes_text || far_given || zone_given || plans_given || chart_file || chart_size) {
            return usage("--batch reads every case from standard input and takes no other "
                         "arguments but --line-buffered" +
                         std::string(kTryHelp));
        }
        request.action = Action::Batch;
        return request;
    }
    if ((range_text || log_path) && minutes_text) {
        return usage(std::string(range_text ? "--range" : "--log") +
                     " gives the minutes; unexpected argument " + quoted(*minutes_text) + kTryHelp);
    }
    if (chart_size && !chart_file) {
        return usage("--size goes with --chart FILE" + std::string(kTryHelp));
    }
    ChartRequest chart;
    if (chart_file) {
        if (!range_text) {
            return usage("--chart needs the call lengths: --range FROM:TO:STEP" +
                         std::string(kTryHelp));
        }
        if (request.csv) {
            return usage("--chart draws a picture; --csv does not go with it" +
                         std::string(kTryHelp));
        }
        if (std::optional<Error> error = read_chart_file(*chart_file, chart)) {
            return *error;
        }
        if (chart_size) {
            if (std::optional<Error> error = read_chart_size(*chart_size, chart)) {
                return *error;
            }
        }
    }
    if (range_text) {
        Outcome<Range> range = parse_range(*range_text, locale);
        if (Error* error = std::get_if<Error>(&range)) {
            return *error;
        }
        request.range = std::get<Range>(range);
        if (chart_file) {
            request.chart = chart;
            request.action = Action::Chart;
            return request;
        }
        request.action = Action::Range;
        return request;
    }
    if (log_path) {
        if (far_given || zone_given) {
            return usage("--log reads the bands of each call from its line; --distance and "
                         "--time do not go with it" +
                         std::string(kTryHelp));
        }
        if (log_path->empty()) {
            return usage("--log needs a file name, or - for standard input" +
                         std::string(kTryHelp));
        }
        request.log_path = *log_path;
        request.action = Action::Log;
        if (plans_search) {
            if (request.plans[0] == 40 && request.plans[1] != 0) {
                return usage("--plan 0=40 (シャベリッチ) and 1=" + shortest_text(request.plans[1]) +
                             ": the options dialog never holds シャベリッチ beside a plan of "
                             "NTT(2); give --plans only one of them" +
                             std::string(kTryHelp));
            }
            request.plans_given = slot_given;
            request.action = Action::Plans;
        }
        return request;
    }
    if (!minutes_text) {
        return usage("missing MINUTES" + std::string(kTryHelp));
    }
    const std::optional<double> minutes = read_number(from_utf8(*minutes_text), locale);
    if (!minutes) {
        const detail::NumberFault fault =
            detail::locale_number_fault(from_utf8(*minutes_text), locale);
        return usage("MINUTES " + quoted(*minutes_text) + " " +
                     detail::number_fault_text(fault, "; write it as in your locale, e.g. " +
                                                          write_number(1.5, locale).toStdString()));
    }
    request.minutes = *minutes;
    return request;
}

std::string help_text() {
    std::string carriers;
    for (const char* label : carrier_labels) {
        carriers +=
            (carriers.empty() ? "" : ", ") + QString::fromUtf8(label).trimmed().toStdString();
    }
    return "Usage: telvana-calc MINUTES [--distance BAND] [--time BAND] [--plan PLAN]...\n"
           "       telvana-calc --range FROM:TO:STEP [--csv [--bom]] [--distance BAND]\n"
           "                    [--time BAND] [--plan PLAN]...\n"
           "       telvana-calc --chart FILE --range FROM:TO:STEP [--size WxH]\n"
           "                    [--distance BAND] [--time BAND] [--plan PLAN]...\n"
           "       telvana-calc --cheapest [--range FROM:TO] [--csv [--bom]]\n"
           "                    [--distance BAND] [--time BAND] [--plan PLAN]...\n"
           "       telvana-calc --log FILE [--csv [--bom]] [--plan PLAN]...\n"
           "       telvana-calc --log FILE --plans [--csv [--bom]] [--plan PLAN]...\n"
           "       telvana-calc --batch [--line-buffered]\n"
           "       telvana-calc --help | --version\n"
           "\n"
           "Prints what a call of MINUTES minutes costs with each carrier under the\n"
           "built-in tariffs of 2000-04-11, with the given discount plans applied, one\n"
           "carrier a line:\n"
           "  " +
           carriers +
           "\n"
           "The line of the cheapest carrier ends in " +
           kCheapestMark +
           "; on a tie, every line with the\n"
           "lowest charge does.\n"
           "\n"
           "  MINUTES          the length of the call, written as in your locale (1.5 or\n"
           "                   1,5); a negative number may follow -- or stand alone (-3)\n"
           "  --distance BAND  the distance band, by name or position (default 0, 市内)\n"
           "  --time BAND      the time band, by name or position (default 0, 平日昼間)\n"
           "  --plan PLAN      a discount plan, by name or as SLOT=CODE; repeat it for plans\n"
           "                   of other slots. Plans apply exactly as given: a plan of one\n"
           "                   NTT slot does not clear the other.\n"
           "  --range FROM:TO:STEP\n"
           "                   the six charges for the call lengths FROM, FROM + STEP, …\n"
           "                   up to TO minutes (a length within STEP/10^9 of TO counts\n"
           "                   as TO), numbers as for MINUTES; at most 1000000 rows\n"
           "  --cheapest       the call lengths over which each carrier is the cheapest\n"
           "                   (below); --range FROM:TO sets them in minutes (default\n"
           "                   0:60, at most 10000 minutes wide)\n"
           "  --log FILE       totals over a list of calls, one a line (below); - reads\n"
           "                   standard input\n"
           "  --plans          with --log: what each discount plan saves on the log and\n"
           "                   the best plans of each carrier (below)\n"
           "  --csv            with --range, --log or --cheapest: CSV (RFC 4180, UTF-8,\n"
           "                   CRLF, numbers with a period) for a spreadsheet, not aligned\n"
           "                   columns\n"
           "  --bom            with --csv: a UTF-8 byte-order mark first, which Japanese\n"
           "                   spreadsheet programs need to read the file as UTF-8\n"
           "  --chart FILE     with --range: draw the six charges as a chart instead; FILE\n"
           "                   ending in .svg gives SVG, in .png a PNG (below)\n"
           "  --size WxH       the chart's size in pixels, each side 200 to 4096 (default\n"
           "                   960x600)\n"
           "  --batch          read cases from standard input (below)\n"
           "  --line-buffered  write each line of output at once, for programs that drive\n"
           "                   telvana-calc a line at a time through pipes (output to a\n"
           "                   terminal always is; otherwise it goes out in large blocks)\n"
           "  -h, --help       show this text\n"
           "  --version        show the version\n"
           "\n"
           "Distance bands:\n" +
           band_lines(far_band_names) + "Time bands:\n" + band_lines(zone_band_names) +
           "Plans (SLOT=CODE, name, group; SLOT=0 is no plan):\n" + detail::plan_lines() +
           "\n"
           "The range table has a column of minutes, one for each carrier and one naming the\n"
           "cheapest carrier (on a tie, all of them, joined by \" / \"). Each row is\n"
           "calculated at the length it shows: FROM + i × STEP rounded to the 15 significant\n"
           "digits that every figure is shown with, so that a row gives what a single call\n"
           "of its length gives (0.1 + 14 × 0.1 is 1.5000000000000002 minutes, past 90 s,\n"
           "where a price may change; its row shows 1.5 and is 1.5). Printing all 17 digits\n"
           "instead would show lengths nobody types. In a terminal narrower than the table,\n"
           "the columns are headed by the carriers' prefixes, their names once above.\n"
           "\n"
           "The cheapest table has a row for each interval of call lengths with the same\n"
           "cheapest carriers: in seconds, over S1 (the first row: from FROM itself) up to\n"
           "and including S2, since charges change just past whole seconds; in minutes,\n"
           "its first and last call length, each giving that row's charges as MINUTES;\n"
           "the range of the cheapest charge over it; the cheapest carriers (on a tie, all\n"
           "of them). Its CSV gives the same with the exact first and last call lengths.\n"
           "\n"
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
           "With --plans the log is read once. For each carrier with plans it shows the\n"
           "total without a plan of its own, the total with each plan alone and what it\n"
           "saves, best saving first, and the best combination of the carrier's plans\n"
           "among those the options dialog can hold (シャベリッチ never beside an NTT(2)\n"
           "plan; another NTT(1) plan beside one when chosen after it, until the dialog\n"
           "opens again). The year discounts (年々割引, だんぜん年割) are shown as a\n"
           "condition (\"if you have been a customer for 2年～3年\"), not as a choice;\n"
           "だんぜん年割 has no effect beside だんぜん昼割. Plans given with --plan are held\n"
           "and the search covers the other groups. Then the cheapest carrier with its best\n"
           "plans, and the total when every call takes its cheapest carrier and plans: a\n"
           "bound, not a choice, as a plan binds all calls of its carrier. The CSV has the\n"
           "columns 事業者,区分,プラン,条件,合計,節約額.\n" +
           std::string(kNoMonthlyFees) +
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
           "is skipped). Both take LF or CRLF line ends; a line longer than\n" +
           std::to_string(detail::kMaxLineBytes) +
           " bytes is a bad line.\n"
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
           "Examples:\n"
           "  telvana-calc 3 --distance 30～60km --plan だんぜん昼割\n"
           "  telvana-calc --range 0:10:0.5 --distance 隣接～20km\n"
           "  telvana-calc --range 0:10:0.5 --distance 隣接～20km --csv --bom > calls.csv\n"
           "  telvana-calc --cheapest --range 0:10 --distance 隣接～20km\n"
           "  telvana-calc --chart calls.svg --range 0:10:0.05 --distance 隣接～20km\n"
           "  telvana-calc --log calls.csv --plan テレチョイス15・テレワイズ15\n"
           "  telvana-calc --log calls.csv --plans --plan 3=3\n"
           "  printf '3 0 0 0 0 0 0 0 0 0 0\\n' | telvana-calc --batch\n"
           "A CSV file opens in a spreadsheet as UTF-8 text separated by commas (LibreOffice\n"
           "Calc: character set Unicode (UTF-8), separated by comma).\n"
           "\n"
           "Exit status: 0 success; 1 a bad batch or log line, charges out of range in batch\n"
           "or log mode, or a failed read or write (a chart file that cannot be written,\n"
           "too); 2 a bad command line, or a log file that cannot be read.\n";
}

std::string version_text() { return std::string("telvana-calc ") + TELVANA_VERSION_STRING; }

} // namespace telvana::cli
