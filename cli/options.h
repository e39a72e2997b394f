#pragma once

// telvana-calc's options as one table: the parser (arguments.h) finds an option there, whether it
// takes a value and how to store it, and --help lists the same rows, so the two cannot disagree.
// Each row is declared in the file of the mode it drives; those of every mode here.

#include "cli/option.h"

#include <string>
#include <string_view>
#include <vector>

namespace telvana::cli {

// The stores of --distance, --time and --plan: the band or plan read at once into the request,
// each band and each plan slot at most once.
std::optional<Error> store_distance(const Option& option, const OptionValue& value, Given& given,
                                    Request& request);
std::optional<Error> store_time(const Option& option, const OptionValue& value, Given& given,
                                Request& request);
std::optional<Error> store_plan(const Option& option, const OptionValue& value, Given& given,
                                Request& request);

// The options of every mode. MINUTES is not an option: the call length, which --help lists with
// them.
inline constexpr Option kMinutesOption{
    nullptr, nullptr, nullptr,
    QT_TRANSLATE_NOOP("TelvanaCalc", "the length of the call, written as in your locale (1.5 or\n"
                                     "1,5); a negative number may follow -- or stand alone (-3)"),
    nullptr};

inline constexpr Option kDistanceOption{
    "--distance", nullptr, "BAND",
    QT_TRANSLATE_NOOP("TelvanaCalc", "the distance band, by name or position (default 0, 市内)"),
    store_distance};

inline constexpr Option kTimeOption{
    "--time", nullptr, "BAND",
    QT_TRANSLATE_NOOP("TelvanaCalc", "the time band, by name or position (default 0, 平日昼間)"),
    store_time};

inline constexpr Option kPlanOption{
    "--plan", nullptr, "PLAN",
    QT_TRANSLATE_NOOP("TelvanaCalc",
                      "a discount plan, by name or as SLOT=CODE; repeat it for plans\n"
                      "of other slots. Plans apply exactly as given: a plan of one\n"
                      "NTT slot does not clear the other."),
    store_plan};

inline constexpr Option kCsvOption{
    "--csv", nullptr, nullptr,
    QT_TRANSLATE_NOOP("TelvanaCalc", "with --range, --log, --plans or --cheapest: CSV (RFC 4180,\n"
                                     "UTF-8, CRLF, numbers with a period) for a spreadsheet, not\n"
                                     "aligned columns"),
    store_flag<&Request::csv>};

inline constexpr Option kBomOption{
    "--bom", nullptr, nullptr,
    QT_TRANSLATE_NOOP("TelvanaCalc", "with --csv: a UTF-8 byte-order mark first, which Japanese\n"
                                     "spreadsheet programs need to read the file as UTF-8"),
    store_flag<&Request::bom>};

inline constexpr Option kLineBufferedOption{
    "--line-buffered", nullptr, nullptr,
    QT_TRANSLATE_NOOP("TelvanaCalc", "write each line of output at once, for programs that drive\n"
                                     "telvana-calc a line at a time through pipes (output to a\n"
                                     "terminal always is; otherwise it goes out in large blocks)"),
    store_flag<&Request::line_buffered>};

inline constexpr Option kHelpOption{"--help", "-h", nullptr,
                                    QT_TRANSLATE_NOOP("TelvanaCalc", "show this text"),
                                    store_action<Action::Help>};

inline constexpr Option kVersionOption{"--version", nullptr, nullptr,
                                       QT_TRANSLATE_NOOP("TelvanaCalc", "show the version"),
                                       store_action<Action::Version>};

// The chart's, here as the chart mode is a library apart from the core that parses the command
// line.
// --chart FILE: the chart of a range, or the month of a log or a profile.
inline constexpr Option kChartOption{
    "--chart", nullptr, "FILE",
    QT_TRANSLATE_NOOP("TelvanaCalc", "with --range: draw the six charges as a chart instead; with\n"
                                     "--log --plans or --profile: the month's totals per carrier;\n"
                                     "FILE ending in .svg gives SVG, in .png a PNG (below); -\n"
                                     "writes it to standard output, in the format --format gives"),
    store_file<&Given::chart_file, &Given::chart_name>};

// --size WxH: the chart's size.
inline constexpr Option kSizeOption{
    "--size", nullptr, "WxH",
    QT_TRANSLATE_NOOP("TelvanaCalc", "the chart's size in pixels, each side 200 to 4096 (default\n"
                                     "960x600); refused when too small for the chart to be read"),
    store_once<&Given::chart_size>};

// --format svg|png: the chart's format, whatever its file's name ends in.
inline constexpr Option kFormatOption{
    "--format", nullptr, "svg|png",
    QT_TRANSLATE_NOOP("TelvanaCalc", "the chart's format, whatever FILE ends in; needed with\n"
                                     "--chart -"),
    store_once<&Given::chart_format>};

// Every option, in the order --help lists them.
extern const std::vector<const Option*> options;

// The option called name ("--time", "-h"); nullptr when there is none. MINUTES has no name.
const Option* find_option(std::string_view name);

std::string help_text();
std::string version_text();

} // namespace telvana::cli
