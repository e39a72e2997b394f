#pragma once

// The command-line calculator: its argument parsing, batch lines and output, apart from the
// process (argv, standard streams, exit) so that tests and fuzzers can drive it directly.
// Every text here is UTF-8.

#include "engine/charge.h"
#include "engine/plan.h"

#include <QLocale>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace telvana::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1; // a bad batch line, an overflowing charge in batch mode,
                                       // standard output or input failing
inline constexpr int kExitUsage = 2;   // a bad command line

// A refusal: the message for standard error (no program name, no final newline) and the exit
// status that goes with it.
struct Error {
    int status;
    std::string message;
};

template <typename T> using Outcome = std::variant<T, Error>;

enum class Action { Calculate, Batch, Chart, Help, Version };

// Call lengths FROM + i × STEP minutes for i = 0 … count − 1, as --range FROM:TO:STEP gives them
// (cli/range.h reads them).
struct Range {
    double from;
    double to;
    double step;
    std::size_t count;
};

enum class ChartFormat { Svg, Png };

// --chart FILE --size WxH: the picture's file, its format (by the name's ending) and its size in
// pixels.
struct ChartRequest {
    std::string file;
    ChartFormat format = ChartFormat::Svg;
    int width = 960;
    int height = 600;
};

// Either side of a chart, in pixels.
inline constexpr int kChartSideMin = 200;
inline constexpr int kChartSideMax = 4096;

// What the command line asks for. The bands and plans matter for Action::Calculate and
// Action::Chart.
struct Request {
    Action action = Action::Calculate;
    double minutes = 0;
    std::int16_t u_far = 0;
    std::int16_t u_zone = 0;
    PlanRecord plans{};
    std::optional<Range> range;
    std::optional<ChartRequest> chart;
};

// A plan chosen on the command line: the code that goes into its slot.
struct PlanChoice {
    int slot;
    double code;
};

// One case of batch input.
struct BatchCase {
    double minutes;
    std::int16_t u_far;
    std::int16_t u_zone;
    PlanRecord plans;
};

// A blank or comment line of batch input.
struct SkipLine {};

// A band given by its entry text ("隣接～20km") or its position ("1"); full-width forms are
// folded on both sides, so "隣接~20km" and "１" are accepted too.
Outcome<std::int16_t> find_far_band(std::string_view text);
Outcome<std::int16_t> find_zone_band(std::string_view text);

// A plan given by its name as the options dialog shows it, or as SLOT=CODE ("4=12.5", the
// code written with a period; 0 clears the slot). Only codes the dialog can write are accepted.
Outcome<PlanChoice> find_plan(std::string_view text);

// Reads the arguments that follow the program name. MINUTES is read in locale.
Outcome<Request> parse_arguments(const std::vector<std::string>& args,
                                 const QLocale& locale = QLocale());

// The six charges with plans put into plan_opt; empty when a charge is not finite (minutes, or
// in batch mode plan values, so large that the arithmetic overflows).
std::optional<Charge> calculate(double minutes, std::int16_t u_far, std::int16_t u_zone,
                                const PlanRecord& plans);

// One line per carrier: its label, then its charge by the main window's number-writing rule in
// locale, the columns aligned for a terminal where East Asian wide characters take two columns.
std::string format_charges(const Charge& charge, const QLocale& locale = QLocale());

// "MINUTES FAR ZONE P0 … P7", blanks between, numbers with a period whatever the locale.
std::variant<SkipLine, BatchCase, Error> parse_batch_line(std::string_view line);

// The six charges separated by one space, each the shortest text that reads back to the same
// double, without a final newline.
std::string format_batch_result(const Charge& charge);

// Answers every line of in on out; stops at the first bad line, after flushing the answers of
// the lines before it, with an error naming the line's number.
int run_batch(std::istream& in, std::ostream& out, std::ostream& err);

// Columns on a terminal: East Asian wide and full-width characters count two.
int display_width(std::string_view text);

std::string help_text();
std::string version_text();

// Flushes out at the end of a successful run: kExitOk, or kExitFailure with a message on err when
// standard output could not be written (a full disk, a closed pipe).
int finish_output(std::ostream& out, std::ostream& err);

// Draws the chart that request asks for, numbers in locale, and returns the exit status, messages
// going to err.
using ChartMaker =
    std::function<int(const Request& request, std::ostream& err, const QLocale& locale)>;

// The whole program on the given streams; returns the exit status. Without make_chart, --chart is
// refused (the chart needs a GUI application, which only the program itself creates).
int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err, const QLocale& locale = QLocale(), const ChartMaker& make_chart = {});

} // namespace telvana::cli
