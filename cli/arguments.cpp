/*
 * Turns the command line into a Request, or an Error that says what is wrong with it.
 * parse_arguments decodes the arguments, and read_all hands each option to its row's store
 * function, which fills Given and Request. check_combination then refuses options that clash, and
 * cheapest_request or mode_request picks the action and fills in what it needs. The order matters:
 * the later functions rely on what the earlier ones have refused, for instance that at most one of
 * --batch, --range, --log and --profile is left.
 */
#include "cli/arguments.h"

#include "cli/cheapest.h"
#include "cli/cli_text.h"
#include "cli/given.h"
#include "cli/options.h"
#include "cli/range.h"
#include "rules/band_choice.h"
#include "rules/wording.h"

#include "platform/numtext.h"

#include <QStringList>

#include <algorithm>
#include <optional>
#include <utility>

namespace telvana::cli {

using texts::from_utf8;
using texts::shortest_text;

namespace {

// Used where the help text answers the question, such as an unknown or misplaced option. A chart
// size or MINUTES that cannot be used goes through usage_error alone, as its message already gives
// the form or the reason.
Error usage_try_help(const std::string& message) {
    return usage_error(
        message +
        say(QT_TRANSLATE_NOOP("TelvanaCalc", "\nTry 'telvana-calc --help' for more information.")));
}

// "960x600" (x, X or ×, full-width forms folded): the chart's width and height in pixels.
std::optional<Error> read_chart_size(std::string_view text, ChartRequest& chart) {
    const QString given =
        fold_full_width(from_utf8(text)).toLower().replace(QChar(0xd7), QLatin1Char('x'));
    // Anything but two parts, such as "960" or "960x600x2", leaves both sides empty and ends in
    // the message about the form.
    const QStringList sides = given.split(QLatin1Char('x'));
    const std::optional<int> width =
        sides.size() == 2 ? texts::read_position(sides[0]) : std::nullopt;
    const std::optional<int> height =
        sides.size() == 2 ? texts::read_position(sides[1]) : std::nullopt;
    const auto fits = [](std::optional<int> side) {
        return side && *side >= kChartSideMin && *side <= kChartSideMax;
    };
    // Form is checked before range, so that a size that cannot be read and one that is merely too
    // large or too small get different messages. Past this point both sides hold a number.
    if (!width || !height) {
        return usage_error(
            say(QT_TRANSLATE_NOOP(
                    "TelvanaCalc",
                    "size %1 is not WIDTHxHEIGHT in pixels, each from %2 to %3 (e.g. 960x600)"),
                texts::quote(text), std::to_string(kChartSideMin), std::to_string(kChartSideMax)));
    }
    if (!fits(width) || !fits(height)) {
        return usage_error(
            say(QT_TRANSLATE_NOOP("TelvanaCalc", "size %1 is out of range: each side from %2 to %3 "
                                                 "pixels (e.g. 960x600)"),
                texts::quote(text), std::to_string(kChartSideMin), std::to_string(kChartSideMax)));
    }
    // Stored after both checks, so a refused size leaves chart's sides as they were.
    chart.width = *width;
    chart.height = *height;
    return std::nullopt;
}

// The chart's file, "-" for standard output, and its format: --format's, else the name's
// ending.
std::optional<Error> read_chart_file(const std::string& file, const std::string& name,
                                     const std::optional<std::string>& format,
                                     ChartRequest& chart) {
    chart.file = file;
    chart.name = name;
    // --format wins over the name's ending: plot.dat with --format png is accepted, and plot.svg
    // with --format png becomes a PNG. The ending is not looked at in that case.
    if (format) {
        const QString given = from_utf8(*format).toLower();
        if (given == QLatin1String("svg") || given == QLatin1String("png")) {
            chart.format = given == QLatin1String("svg") ? ChartFormat::Svg : ChartFormat::Png;
            return std::nullopt;
        }
        return usage_try_help(
            say(QT_TRANSLATE_NOOP("TelvanaCalc", "--format %1 is neither svg nor png"),
                texts::quote(*format)));
    }
    // Standard output has no ending to tell the format by, and a --format would have returned
    // above.
    if (file == "-") {
        return usage_try_help(say(
            QT_TRANSLATE_NOOP("TelvanaCalc", "--chart - writes the chart to standard output; give "
                                             "its format with --format svg or --format png")));
    }
    // Only the ending is read here; the file is written under the bytes given.
    const QString text = from_utf8(file);
    if (text.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        chart.format = ChartFormat::Svg;
    } else if (text.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        chart.format = ChartFormat::Png;
    } else {
        return usage_error(
            say(QT_TRANSLATE_NOOP(
                    "TelvanaCalc",
                    "chart file %1 must end in .svg (a vector picture) or .png (a bitmap)"),
                texts::quote(name.empty() ? file : name)));
    }
    return std::nullopt;
}

// The command line as text (UTF-8) and as the bytes given, argument by argument.
struct Arguments {
    // text[i] is bytes[i] decoded, so both have the same length and one index serves both. These
    // are references; parse_arguments keeps the two vectors alive while read_all runs.
    const std::vector<std::string>& text;
    const std::vector<std::string>& bytes;
};

// An option's value as the bytes given, which name a file: args.bytes[i], or what follows its
// "=".
std::string file_name_bytes(const Arguments& args, std::size_t i, bool after_equals) {
    // The "=" is looked up in the bytes afresh, since decoding may have moved it. The first one
    // splits, so --chart=a=b.svg names a=b.svg.
    const std::string& arg = args.bytes[i];
    return after_equals ? arg.substr(arg.find('=') + 1) : arg;
}

// The option at args[i] (a value of its own may follow at i + 1, which i then passes), stored as
// its row says.
std::optional<Error> take_option(const Arguments& arguments, std::size_t& i, Given& given,
                                 Request& request) {
    const std::vector<std::string>& args = arguments.text;
    const std::string& arg = args[i];
    // A row whose value is null describes an option that takes none; it is stored at once and i
    // stays where it is.
    if (const Option* flag = find_option(arg); flag != nullptr && flag->value == nullptr) {
        return flag->store(*flag, OptionValue{}, given, request);
    }
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const Option* option = find_option(name);
    // An option without a value can get here only when written with "=", as in --csv=1, and is
    // then refused in the same words as an unknown one.
    if (option == nullptr || option->value == nullptr) {
        return usage_try_help(
            say(QT_TRANSLATE_NOOP("TelvanaCalc", "unknown option %1"), texts::quote(arg)));
    }
    std::string value;
    // An empty value after "=" is passed on as it is; log_request, for one, refuses an empty file
    // name. Without "=", the next argument is the value whatever it looks like, so --log --csv
    // names a file called --csv.
    if (equals != std::string::npos) {
        value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
        value = args[++i];
    } else {
        return usage_try_help(
            say(QT_TRANSLATE_NOOP("TelvanaCalc", "option %1 needs a value"), name));
    }
    // Has to come after the value is taken: i then points at the argument that holds the value, be
    // it the option itself or the one after it.
    const std::string bytes = file_name_bytes(arguments, i, equals != std::string::npos);
    return option->store(*option, OptionValue{value, bytes}, given, request);
}

// An option beside --help or --version: refused when unknown, else passed by (with its value)
// unread, since the run only shows a text.
std::optional<Error> pass_option(const std::vector<std::string>& args, std::size_t& i) {
    const std::string& arg = args[i];
    if (const Option* flag = find_option(arg); flag != nullptr && flag->value == nullptr) {
        return std::nullopt;
    }
    const std::size_t equals = arg.find('=');
    const Option* option = find_option(arg.substr(0, equals));
    if (option == nullptr || option->value == nullptr) {
        return usage_try_help(
            say(QT_TRANSLATE_NOOP("TelvanaCalc", "unknown option %1"), texts::quote(arg)));
    }
    // Steps over the value, so that read_all does not take it for an option. A value missing at
    // the end of the line is no error here, unlike in take_option.
    if (equals == std::string::npos && i + 1 < args.size()) {
        ++i;
    }
    return std::nullopt;
}

// Every argument read into given and request; after --help or --version only the options are
// looked at, an unknown one refused wherever it stands.
std::optional<Error> read_all(const Arguments& arguments, const QLocale& locale, Given& given,
                              Request& request) {
    const std::vector<std::string>& args = arguments.text;
    bool options_ended = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A lone "-" is too short to count as an option and is read as an operand.
        const std::string& arg = args[i];
        // Negative minutes ("-3", "-1,5") are not options.
        const bool looks_like_option = !options_ended && arg.size() >= 2 && arg[0] == '-' &&
                                       !texts::read_argument_number(from_utf8(arg), locale);
        // Holds from the argument after --help or --version on. Options before it have already
        // been stored, and a fault in one of them has already ended the run with its error.
        if (given.action_set) {
            if (looks_like_option && arg != "--") {
                if (std::optional<Error> error = pass_option(args, i)) {
                    return error;
                }
            }
            // "--" ends the options here too, so --help -- --nonsense passes.
            options_ended = options_ended || arg == "--";
            continue;
        }
        // The one operand is MINUTES, kept as text until single_call_request reads it. After "--"
        // even an argument such as -x lands here.
        if (!looks_like_option) {
            if (given.minutes) {
                return usage_try_help(say(
                    QT_TRANSLATE_NOOP("TelvanaCalc", "unexpected argument %1"), texts::quote(arg)));
            }
            given.minutes = arg;
        } else if (arg == "--") {
            options_ended = true;
        } else if (std::optional<Error> error = take_option(arguments, i, given, request)) {
            return error;
        }
    }
    return std::nullopt;
}

Outcome<Request> cheapest_request(const Given& given, Request request, const QLocale& locale) {
    // --plans needs no test of its own: check_combination lets it through only beside --log or
    // --profile, and both are refused here.
    if (given.batch || given.log || given.profile || given.chart_file || given.chart_size ||
        given.chart_format || given.minutes) {
        return usage_try_help(
            say(QT_TRANSLATE_NOOP("TelvanaCalc", "--cheapest takes --range FROM:TO, --csv, --bom, "
                                                 "--every-length, --distance, --time and "
                                                 "--plan, nothing else")));
    }
    Range span{kCheapestFrom, kCheapestTo, 0, 0};
    // Read by parse_span as FROM:TO; the other modes read --range with parse_range, which takes a
    // step as well. Without --range the default span stands.
    if (given.range) {
        Outcome<Range> read = parse_span(*given.range, locale);
        if (Error* error = std::get_if<Error>(&read)) {
            return *error;
        }
        span = std::get<Range>(read);
    }
    request.range = span;
    request.action = Action::Cheapest;
    return request;
}

// --chart FILE [--size WxH] with --range.
std::optional<Error> read_chart(const Given& given, const Request& request, ChartRequest& chart) {
    // Charts of a log or a profile do not come this way, as mode_request sends them to
    // month_chart_request first. What is left is the step chart, which cannot do without --range.
    if (!given.range) {
        return usage_try_help(say(QT_TRANSLATE_NOOP(
            "TelvanaCalc", "--chart needs the call lengths: --range FROM:TO:STEP")));
    }
    if (request.csv) {
        return usage_try_help(say(QT_TRANSLATE_NOOP(
            "TelvanaCalc", "--chart draws a picture; --csv does not go with it")));
    }
    if (std::optional<Error> error =
            read_chart_file(*given.chart_file, given.chart_name, given.chart_format, chart)) {
        return error;
    }
    // Without --size the sides stay as ChartRequest sets them at the start.
    if (given.chart_size) {
        return read_chart_size(*given.chart_size, chart);
    }
    return std::nullopt;
}

Outcome<Request> log_request(const Given& given, Request request) {
    if (given.profile) {
        if (given.profile->empty()) {
            return usage_try_help(say(QT_TRANSLATE_NOOP(
                "TelvanaCalc", "--profile needs a file name, or - for standard input")));
        }
        request.profile = true;
    }
    if (given.far_band || given.zone_band) {
        return usage_try_help(say(
            QT_TRANSLATE_NOOP("TelvanaCalc", "--log reads the bands of each call from its line; "
                                             "--distance and --time do not go with it")));
    }
    if (!given.profile && given.log->empty()) {
        return usage_try_help(say(
            QT_TRANSLATE_NOOP("TelvanaCalc", "--log needs a file name, or - for standard input")));
    }
    request.log_path = given.profile ? *given.profile : *given.log;
    request.log_name = given.profile ? given.profile_name : given.log_name;
    request.action = Action::Log;
    // A chart counts like --plans, because month_chart_request comes through here and draws the
    // plans' totals. A log or profile with neither keeps Action::Log, and the two plan slots are
    // not compared.
    if (given.plans_search || given.chart_file) {
        // Plan 40 in slot 0 refuses every plan but 0 in slot 1: 0=40 alone passes, while 0=40 with
        // a non-zero slot 1 is turned down.
        if (request.plans[0] == 40 && request.plans[1] != 0) {
            return usage_try_help(
                say(QT_TRANSLATE_NOOP("TelvanaCalc",
                                      "--plan 0=40 (シャベリッチ) and 1=%1: the options dialog "
                                      "never holds シャベリッチ beside a plan of NTT(2); "
                                      "give --plans only one of them"),
                    shortest_text(request.plans[1])));
        }
        request.plans_given = given.plan_slots;
        request.action = Action::Plans;
    }
    return request;
}

// --chart FILE [--size WxH] with --log FILE --plans or --profile FILE: the month's bars.
Outcome<Request> month_chart_request(const Given& given, Request request) {
    // --profile needs no --plans beside it for a chart; --log does.
    if (given.log && !given.plans_search) {
        return usage_try_help(say(QT_TRANSLATE_NOOP(
            "TelvanaCalc", "--chart with --log FILE draws what the plans save: give --plans too")));
    }
    if (request.csv) {
        return usage_try_help(say(QT_TRANSLATE_NOOP(
            "TelvanaCalc", "--chart draws a picture; --csv does not go with it")));
    }
    // check_combination accepts --every-length with any --chart, so the month's chart has to
    // refuse it here.
    if (request.every_length) {
        return usage_try_help(say(QT_TRANSLATE_NOOP(
            "TelvanaCalc", "--every-length goes with --cheapest or --chart FILE --range")));
    }
    // Read before log_request, so a fault in the chart's options is reported ahead of one in the
    // log's.
    ChartRequest chart;
    if (std::optional<Error> error =
            read_chart_file(*given.chart_file, given.chart_name, given.chart_format, chart)) {
        return *error;
    }
    if (given.chart_size) {
        if (std::optional<Error> error = read_chart_size(*given.chart_size, chart)) {
            return *error;
        }
    }
    Outcome<Request> read = log_request(given, std::move(request));
    // log_request has chosen Action::Plans because a chart file is given; that is replaced here.
    // An Error goes back unchanged.
    if (Request* month = std::get_if<Request>(&read)) {
        month->plans_given = given.plan_slots;
        month->action = Action::MonthChart;
        month->chart = chart;
    }
    return read;
}

Outcome<Request> single_call_request(const Given& given, Request request, const QLocale& locale) {
    if (!given.minutes) {
        return usage_try_help(say(QT_TRANSLATE_NOOP("TelvanaCalc", "missing MINUTES")));
    }
    const std::optional<double> minutes =
        texts::read_argument_number(from_utf8(*given.minutes), locale);
    // The text is read again for the message, so the reason given follows the same locale that
    // refused the number.
    if (!minutes) {
        return usage_error(say(QT_TRANSLATE_NOOP("TelvanaCalc", "MINUTES %1 %2"),
                               texts::quote(*given.minutes),
                               texts::locale_number_fault_text(from_utf8(*given.minutes), locale)));
    }
    request.minutes = *minutes;
    return request;
}

// The refusals of options that need another one, checked before any mode is chosen.
std::optional<Error> check_combination(const Given& given, const Request& request) {
    // Each term is 0 or 1, so a sum above 1 means that at least two of the modes were given.
    // --profile is tested apart, with a message of its own.
    const int modes = int(given.batch) + int(given.range.has_value()) + int(given.log.has_value());
    if (modes > 1) {
        return usage_try_help(
            say(QT_TRANSLATE_NOOP("TelvanaCalc", "--batch, --range and --log do not go together")));
    }
    if (given.profile && (given.batch || given.range || given.log)) {
        return usage_try_help(say(QT_TRANSLATE_NOOP(
            "TelvanaCalc", "--profile does not go with --batch, --range or --log")));
    }
    if (given.plans_search && !given.log && !given.profile) {
        return usage_try_help(
            say(QT_TRANSLATE_NOOP("TelvanaCalc", "--plans goes with --log FILE")));
    }
    if (request.bom && !request.csv) {
        return usage_try_help(say(QT_TRANSLATE_NOOP("TelvanaCalc", "--bom goes with --csv")));
    }
    if (request.every_length && !given.cheapest && !given.chart_file) {
        return usage_try_help(say(QT_TRANSLATE_NOOP(
            "TelvanaCalc", "--every-length goes with --cheapest or --chart FILE")));
    }
    return std::nullopt;
}

// The mode the options choose, after --cheapest: batch, range or chart, log or plans, or one call.
Outcome<Request> mode_request(const Given& given, Request request, const QLocale& locale) {
    // --cheapest does not reach this function, so its --csv is not refused here although the
    // message names it.
    if (request.csv && !given.range && !given.log && !given.profile) {
        return usage_try_help(
            say(QT_TRANSLATE_NOOP("TelvanaCalc", "--csv goes with --range, --log or --cheapest")));
    }
    const bool plans_given =
        std::find(given.plan_slots.begin(), given.plan_slots.end(), true) != given.plan_slots.end();
    // Comes before the tests for --size and --format, so that with --batch they get the message
    // about standard input. --csv has been refused above, as --batch cannot stand beside --range,
    // --log or --profile.
    if (given.batch) {
        if (given.minutes || given.far_band || given.zone_band || plans_given || given.chart_file ||
            given.chart_size || given.chart_format) {
            return usage_try_help(say(
                QT_TRANSLATE_NOOP("TelvanaCalc", "--batch reads every case from standard input and "
                                                 "takes no other arguments but --line-buffered")));
        }
        request.action = Action::Batch;
        return request;
    }
    if ((given.range || given.log || given.profile) && given.minutes) {
        return usage_try_help(
            say(QT_TRANSLATE_NOOP("TelvanaCalc", "%1 gives the minutes; unexpected argument %2"),
                given.range ? "--range"
                : given.log ? "--log"
                            : "--profile",
                texts::quote(*given.minutes)));
    }
    // Has to stand before read_chart, which insists on --range and would refuse the month's chart.
    if (given.chart_file && (given.log || given.profile)) {
        return month_chart_request(given, std::move(request));
    }
    if (given.chart_size && !given.chart_file) {
        return usage_try_help(
            say(QT_TRANSLATE_NOOP("TelvanaCalc", "--size goes with --chart FILE")));
    }
    if (given.chart_format && !given.chart_file) {
        return usage_try_help(
            say(QT_TRANSLATE_NOOP("TelvanaCalc", "--format goes with --chart FILE")));
    }
    ChartRequest chart;
    // A chart's faults are reported before those of the range. read_chart also makes sure that
    // --range is there, so an accepted chart is picked up in the branch below.
    if (given.chart_file) {
        if (std::optional<Error> error = read_chart(given, request, chart)) {
            return *error;
        }
    }
    if (given.range) {
        Outcome<Range> range = parse_range(*given.range, locale);
        if (Error* error = std::get_if<Error>(&range)) {
            return *error;
        }
        request.range = std::get<Range>(range);
        request.action = given.chart_file ? Action::Chart : Action::Range;
        if (given.chart_file) {
            request.chart = chart;
        }
        return request;
    }
    if (given.log || given.profile) {
        return log_request(given, std::move(request));
    }
    // No mode was chosen, so this is a single call, and MINUTES is required.
    return single_call_request(given, std::move(request), locale);
}

} // namespace

Outcome<Request> parse_arguments(const std::vector<std::string>& args, const QLocale& locale,
                                 const ArgumentDecoder& decode) {
    // Decoding works on a copy; args keeps the bytes given, from which file names are taken.
    std::vector<std::string> text = args;
    if (decode) {
        for (std::string& arg : text) {
            // An argument that decode gives no text for stays as it was given.
            if (std::optional<std::string> decoded = decode(arg)) {
                arg = std::move(*decoded);
            }
        }
    }
    Request request;
    Given given;
    if (std::optional<Error> error = read_all(Arguments{text, args}, locale, given, request)) {
        return *error;
    }
    // --help and --version return before the combinations are checked, so options that clash do
    // not keep their text from being shown.
    if (given.action_set) {
        return request;
    }
    if (std::optional<Error> error = check_combination(given, request)) {
        return *error;
    }
    if (given.cheapest) {
        return cheapest_request(given, std::move(request), locale);
    }
    return mode_request(given, std::move(request), locale);
}

} // namespace telvana::cli
