#include "cli/arguments.h"

#include "cli/batch.h"
#include "cli/cheapest.h"
#include "cli/cli_text.h"
#include "cli/log_totals.h"
#include "cli/options.h"
#include "cli/plans.h"
#include "cli/range.h"
#include "rules/band_choice.h"
#include "rules/wording.h"

#include "engine/plan.h"
#include "platform/numtext.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace telvana::cli {

using texts::from_utf8;
using texts::shortest_text;

namespace {

Error usage_try_help(const std::string& message) {
    return usage_error(
        message +
        say(QT_TRANSLATE_NOOP("TelvanaCalc", "\nTry 'telvana-calc --help' for more information.")));
}

Error given_twice(const Option& option) {
    return usage_error(
        say(QT_TRANSLATE_NOOP("TelvanaCalc", "option %1 given more than once"), option.name));
}

// "960x600" (x, X or ×, full-width forms folded): the chart's width and height in pixels.
std::optional<Error> read_chart_size(std::string_view text, ChartRequest& chart) {
    const QString given =
        fold_full_width(from_utf8(text)).toLower().replace(QChar(0xd7), QLatin1Char('x'));
    const QStringList sides = given.split(QLatin1Char('x'));
    const std::optional<int> width =
        sides.size() == 2 ? texts::read_position(sides[0]) : std::nullopt;
    const std::optional<int> height =
        sides.size() == 2 ? texts::read_position(sides[1]) : std::nullopt;
    const auto fits = [](std::optional<int> side) {
        return side && *side >= kChartSideMin && *side <= kChartSideMax;
    };
    if (!fits(width) || !fits(height)) {
        return usage_error(
            say(QT_TRANSLATE_NOOP(
                    "TelvanaCalc",
                    "size %1 is not WIDTHxHEIGHT in pixels, each from %2 to %3 (e.g. 960x600)"),
                texts::quote(text), std::to_string(kChartSideMin), std::to_string(kChartSideMax)));
    }
    chart.width = *width;
    chart.height = *height;
    return std::nullopt;
}

// The chart's file: its name decides the format.
std::optional<Error> read_chart_file(const std::string& file, const std::string& name,
                                     ChartRequest& chart) {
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
    chart.file = file;
    chart.name = name;
    return std::nullopt;
}

// What the command line gave, before the combination is checked.
struct Given {
    std::optional<std::string> minutes;
    std::optional<std::string> range;
    std::optional<std::string> log;
    std::string log_name; // the log's name as text, for messages
    std::optional<std::string> chart_file;
    std::string chart_name; // the chart's name as text, for messages
    std::optional<std::string> chart_size;
    bool batch = false;
    bool plans_search = false; // --plans
    bool cheapest = false;
    bool far_band = false;
    bool zone_band = false;
    std::array<bool, kPlanSlots> plan_slots{};
    bool action_set = false; // --help or --version: the rest is not looked at
};

std::optional<Error> take_plan(const std::string& value, Given& given, Request& request) {
    Outcome<PlanChoice> plan = find_plan(value);
    if (Error* error = std::get_if<Error>(&plan)) {
        return *error;
    }
    const PlanChoice choice = std::get<PlanChoice>(plan);
    const std::size_t slot = static_cast<std::size_t>(choice.slot);
    if (given.plan_slots[slot]) {
        return usage_error(
            say(QT_TRANSLATE_NOOP("TelvanaCalc", "more than one plan for slot %1 (%2)"),
                std::to_string(choice.slot), plan_group_names[slot]));
    }
    given.plan_slots[slot] = true;
    request.plans[slot] = choice.code;
    return std::nullopt;
}

std::optional<Error> take_band(const Option& option, const std::string& value, Given& given,
                               Request& request) {
    const bool is_far = &option == &kDistanceOption;
    bool& seen = is_far ? given.far_band : given.zone_band;
    if (seen) {
        return given_twice(option);
    }
    seen = true;
    Outcome<std::int16_t> band = is_far ? find_far_band(value) : find_zone_band(value);
    if (Error* error = std::get_if<Error>(&band)) {
        return *error;
    }
    (is_far ? request.u_far : request.u_zone) = std::get<std::int16_t>(band);
    return std::nullopt;
}

// An option with its value ("--time 深夜" or "--time=深夜").
std::optional<Error> take_value(const Option& option, const std::string& value, Given& given,
                                Request& request) {
    if (&option == &kPlanOption) {
        return take_plan(value, given, request);
    }
    if (&option == &kDistanceOption || &option == &kTimeOption) {
        return take_band(option, value, given, request);
    }
    // The options that may stand once, their values read once the combination is known.
    const std::pair<const Option*, std::optional<std::string>*> once[] = {
        {&kRangeOption, &given.range},
        {&kLogOption, &given.log},
        {&kChartOption, &given.chart_file},
        {&kSizeOption, &given.chart_size},
    };
    for (const auto& [id, text] : once) {
        if (id == &option) {
            if (*text) {
                return given_twice(option);
            }
            *text = value;
        }
    }
    return std::nullopt;
}

// An option without a value.
void take_flag(const Option& option, Given& given, Request& request) {
    if (&option == &kHelpOption || &option == &kVersionOption) {
        request.action = &option == &kHelpOption ? Action::Help : Action::Version;
        given.action_set = true;
        return;
    }
    const std::pair<const Option*, bool*> flags[] = {
        {&kBatchOption, &given.batch},
        {&kCheapestOption, &given.cheapest},
        {&kCsvOption, &request.csv},
        {&kBomOption, &request.bom},
        {&kPlansOption, &given.plans_search},
        {&kLineBufferedOption, &request.line_buffered},
        {&kEveryLengthOption, &request.every_length},
    };
    for (const auto& [id, flag] : flags) {
        *flag = *flag || id == &option;
    }
}

// The command line as text (UTF-8) and as the bytes given, argument by argument.
struct Arguments {
    const std::vector<std::string>& text;
    const std::vector<std::string>& bytes;
};

// The value of an option that names a file, as the bytes given: args.bytes[i], or what follows
// its "=".
std::string file_name_bytes(const Arguments& args, std::size_t i, bool after_equals) {
    const std::string& arg = args.bytes[i];
    return after_equals ? arg.substr(arg.find('=') + 1) : arg;
}

// The option at args[i] (a value of its own may follow at i + 1, which i then passes).
std::optional<Error> take_option(const Arguments& arguments, std::size_t& i, Given& given,
                                 Request& request) {
    const std::vector<std::string>& args = arguments.text;
    const std::string& arg = args[i];
    if (const Option* flag = find_option(arg); flag != nullptr && flag->value == nullptr) {
        take_flag(*flag, given, request);
        return std::nullopt;
    }
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const Option* option = find_option(name);
    if (option == nullptr || option->value == nullptr) {
        return usage_try_help(
            say(QT_TRANSLATE_NOOP("TelvanaCalc", "unknown option %1"), texts::quote(arg)));
    }
    std::string value;
    if (equals != std::string::npos) {
        value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
        value = args[++i];
    } else {
        return usage_try_help(
            say(QT_TRANSLATE_NOOP("TelvanaCalc", "option %1 needs a value"), name));
    }
    if (option == &kLogOption || option == &kChartOption) {
        if (option == &kLogOption && !given.log) {
            given.log_name = value;
        } else if (option == &kChartOption && !given.chart_file) {
            given.chart_name = value;
        }
        value = file_name_bytes(arguments, i, equals != std::string::npos);
    }
    return take_value(*option, value, given, request);
}

// Every argument read into given and request; stops at --help and --version.
std::optional<Error> read_all(const Arguments& arguments, const QLocale& locale, Given& given,
                              Request& request) {
    const std::vector<std::string>& args = arguments.text;
    bool options_ended = false;
    for (std::size_t i = 0; i < args.size() && !given.action_set; ++i) {
        const std::string& arg = args[i];
        // Negative minutes ("-3", "-1,5") are not options.
        const bool looks_like_option = !options_ended && arg.size() >= 2 && arg[0] == '-' &&
                                       !read_number(from_utf8(arg), locale);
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
    if (given.batch || given.log || given.chart_file || given.chart_size || given.minutes) {
        return usage_try_help(
            say(QT_TRANSLATE_NOOP("TelvanaCalc", "--cheapest takes --range FROM:TO, --csv, --bom, "
                                                 "--every-length, --distance, --time and "
                                                 "--plan, nothing else")));
    }
    Range span{kCheapestFrom, kCheapestTo, 0, 0};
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
    if (!given.range) {
        return usage_try_help(say(QT_TRANSLATE_NOOP(
            "TelvanaCalc", "--chart needs the call lengths: --range FROM:TO:STEP")));
    }
    if (request.csv) {
        return usage_try_help(say(QT_TRANSLATE_NOOP(
            "TelvanaCalc", "--chart draws a picture; --csv does not go with it")));
    }
    if (std::optional<Error> error = read_chart_file(*given.chart_file, given.chart_name, chart)) {
        return error;
    }
    if (given.chart_size) {
        return read_chart_size(*given.chart_size, chart);
    }
    return std::nullopt;
}

Outcome<Request> log_request(const Given& given, Request request) {
    if (given.far_band || given.zone_band) {
        return usage_try_help(say(
            QT_TRANSLATE_NOOP("TelvanaCalc", "--log reads the bands of each call from its line; "
                                             "--distance and --time do not go with it")));
    }
    if (given.log->empty()) {
        return usage_try_help(say(
            QT_TRANSLATE_NOOP("TelvanaCalc", "--log needs a file name, or - for standard input")));
    }
    request.log_path = *given.log;
    request.log_name = given.log_name;
    request.action = Action::Log;
    if (given.plans_search) {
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

Outcome<Request> single_call_request(const Given& given, Request request, const QLocale& locale) {
    if (!given.minutes) {
        return usage_try_help(say(QT_TRANSLATE_NOOP("TelvanaCalc", "missing MINUTES")));
    }
    const std::optional<double> minutes = read_number(from_utf8(*given.minutes), locale);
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
    const int modes = int(given.batch) + int(given.range.has_value()) + int(given.log.has_value());
    if (modes > 1) {
        return usage_try_help(
            say(QT_TRANSLATE_NOOP("TelvanaCalc", "--batch, --range and --log do not go together")));
    }
    if (given.plans_search && !given.log) {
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
    if (request.csv && !given.range && !given.log) {
        return usage_try_help(
            say(QT_TRANSLATE_NOOP("TelvanaCalc", "--csv goes with --range, --log or --cheapest")));
    }
    const bool plans_given =
        std::find(given.plan_slots.begin(), given.plan_slots.end(), true) != given.plan_slots.end();
    if (given.batch) {
        if (given.minutes || given.far_band || given.zone_band || plans_given || given.chart_file ||
            given.chart_size) {
            return usage_try_help(say(
                QT_TRANSLATE_NOOP("TelvanaCalc", "--batch reads every case from standard input and "
                                                 "takes no other arguments but --line-buffered")));
        }
        request.action = Action::Batch;
        return request;
    }
    if ((given.range || given.log) && given.minutes) {
        return usage_try_help(
            say(QT_TRANSLATE_NOOP("TelvanaCalc", "%1 gives the minutes; unexpected argument %2"),
                given.range ? "--range" : "--log", texts::quote(*given.minutes)));
    }
    if (given.chart_size && !given.chart_file) {
        return usage_try_help(
            say(QT_TRANSLATE_NOOP("TelvanaCalc", "--size goes with --chart FILE")));
    }
    ChartRequest chart;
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
    if (given.log) {
        return log_request(given, std::move(request));
    }
    return single_call_request(given, std::move(request), locale);
}

} // namespace

Outcome<Request> parse_arguments(const std::vector<std::string>& args, const QLocale& locale,
                                 const ArgumentDecoder& decode) {
    std::vector<std::string> text = args;
    if (decode) {
        for (std::string& arg : text) {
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
