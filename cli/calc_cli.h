#pragma once

// The command-line calculator: its argument parsing, batch lines and output, apart from the
// process (argv, standard streams, exit) so that tests and fuzzers can drive it directly.
// Every text here is UTF-8.

#include "engine/charge.h"
#include "engine/plan.h"

#include <QLocale>

#include <array>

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
inline constexpr int kExitFailure = 1; // a bad batch or log line, an overflowing charge in batch
                                       // or log mode, standard output or input failing
inline constexpr int kExitUsage = 2;   // a bad command line, a log file that cannot be read

// A refusal: the message for standard error (no program name, no final newline) and the exit
// status that goes with it.
struct Error {
    int status;
    std::string message;
};

template <typename T> using Outcome = std::variant<T, Error>;

} // namespace telvana::cli

// Here, not at the top: range.h needs Outcome, and Request below needs Range.
#include "cli/range.h"

namespace telvana::cli {

enum class Action { Calculate, Batch, Range, Log, Plans, Chart, Cheapest, Help, Version };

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

// What the command line asks for. The bands matter for Calculate, Range and Chart, the plans for
// Calculate, Range, Log and Chart.
struct Request {
    Action action = Action::Calculate;
    double minutes = 0;
    std::int16_t u_far = 0;
    std::int16_t u_zone = 0;
    PlanRecord plans{};
    std::array<bool, kPlanSlots> plans_given{}; // the slots --plan named
    std::optional<Range> range; // Action::Range and Action::Chart; Cheapest: FROM:TO, no step
    std::string log_path;       // Action::Log and Action::Plans; "-" for standard input
    bool csv = false;           // Range, Log, Plans and Cheapest: CSV rather than aligned text
    bool bom = false;           // with csv: a UTF-8 byte-order mark first
    bool line_buffered = false; // flush standard output after every line
    int terminal_columns = 0;   // standard output is a terminal this wide; 0: no terminal
    std::optional<ChartRequest> chart; // Action::Chart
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

// The carriers whose charge equals the lowest of the six, as bits 1 << comp.
unsigned cheapest_carriers(const Charge& charge);

// The main window's labels of those carriers, joined by " / ".
std::string cheapest_names(const Charge& charge);

// The carrier's label as the main window shows it, without its surrounding blanks.
std::string carrier_name(std::size_t comp);

// The mark at the end of the lines of the cheapest carriers in format_charges.
inline constexpr const char* kCheapestMark = "最安";

// One line per carrier: its label, then its charge by the main window's number-writing rule in
// locale, the columns aligned for a terminal where East Asian wide characters take two columns;
// the lines of the cheapest carriers end in kCheapestMark.
std::string format_charges(const Charge& charge, const QLocale& locale = QLocale());

// A field of a CSV row (RFC 4180): as it is, or between double quotes, its quotes doubled, when
// it holds a comma, a quote or a line break.
std::string csv_field(std::string_view text);

// The six charges over request.range (one row per call length) on out, as aligned text or CSV.
// Writes nothing and gives kExitUsage when a charge of the range is out of range.
int run_range(const Request& request, std::ostream& out, std::ostream& err,
              const QLocale& locale = QLocale());

// One call of a log: "MINUTES,DISTANCE,TIME[,anything]".
struct LogCall {
    double minutes;
    std::int16_t u_far;
    std::int16_t u_zone;
};

// A line of a log. first: only blank and comment lines came before, so a line whose MINUTES
// field is not a number is a header, and skipped.
std::variant<SkipLine, LogCall, Error> parse_log_line(std::string_view line, bool first);

// Totals per carrier over the calls of in with request.plans, on out as aligned text or CSV;
// nothing on out when a line is bad (kExitFailure) or in cannot be read (kExitUsage).
int run_log(std::istream& in, const Request& request, std::ostream& out, std::ostream& err,
            const QLocale& locale = QLocale());

// The line that --plans output and --help give about the plans' fees.
inline constexpr const char* kNoMonthlyFees =
    "The built-in tariffs have no monthly fees: compare a saving with the plan's fee.";

// What each discount plan saves on the calls of in, and the best combination of each carrier's
// plans, the slots of request.plans_given held at their plans; on out as text or CSV, nothing on
// out when a line is bad (kExitFailure) or in cannot be read (kExitUsage).
int run_plans(std::istream& in, const Request& request, std::ostream& out, std::ostream& err,
              const QLocale& locale = QLocale());

// "MINUTES FAR ZONE P0 … P7", blanks between, numbers with a period whatever the locale.
std::variant<SkipLine, BatchCase, Error> parse_batch_line(std::string_view line);

// The six charges separated by one space, each the shortest text that reads back to the same
// double, without a final newline.
std::string format_batch_result(const Charge& charge);
void append_batch_result(std::string& out, const Charge& charge);

// Answers every line of in on out; stops at the first bad line, after flushing the answers of
// the lines before it, with an error naming the line's number. The answers go out in large
// blocks, or line by line when line_buffered.
int run_batch(std::istream& in, std::ostream& out, std::ostream& err, bool line_buffered = false);

// Columns on a terminal: East Asian wide and full-width characters count two.
int display_width(std::string_view text);

// text after the spaces that right-align it in a column of width terminal columns.
void append_right_aligned(std::string& out, std::string_view text, int width);

std::string help_text();
std::string version_text();

// Flushes out at the end of a successful run: kExitOk, or kExitFailure with a message on err when
// standard output could not be written (a full disk, a closed pipe).
int finish_output(std::ostream& out, std::ostream& err);

// Draws the chart that request asks for, numbers in locale, and returns the exit status, messages
// going to err.
using ChartMaker =
    std::function<int(const Request& request, std::ostream& err, const QLocale& locale)>;

// The whole program on the given streams; returns the exit status. When out is a terminal, every
// line is flushed as it is written, as with --line-buffered, and a range table wider than
// terminal_columns (when known, else 0) takes its compact form. Without make_chart, --chart is
// refused (the chart needs a GUI application, which only the program itself creates).
int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err, const QLocale& locale = QLocale(), bool out_is_terminal = false,
        const ChartMaker& make_chart = {}, int terminal_columns = 0);

} // namespace telvana::cli
