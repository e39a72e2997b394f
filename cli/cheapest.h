#pragma once

// telvana-calc --cheapest: the call lengths over which each carrier is the cheapest, as a table
// or CSV; and the texts of those intervals, which the chart shows too.

#include "cli/option.h"
#include "cli/request.h"
#include "engine/steps.h"

#include <QLocale>

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace telvana::cli {

// --cheapest: the cheapest carriers by whole seconds of call.
inline constexpr Option kCheapestOption{
    "--cheapest", nullptr, nullptr,
    QT_TRANSLATE_NOOP("TelvanaCalc", "the whole seconds of call over which each carrier is the\n"
                                     "cheapest (below); --range FROM:TO sets them in minutes\n"
                                     "(default 0:60, at most 10000 minutes wide)"),
    store_flag<&Given::cheapest>};

// --every-length: every call length, with --cheapest or --chart.
inline constexpr Option kEveryLengthOption{
    "--every-length", nullptr, nullptr,
    QT_TRANSLATE_NOOP("TelvanaCalc", "with --cheapest or --chart: every call length the engine\n"
                                     "takes, fractions of a second too, not only whole seconds"),
    store_flag<&Request::every_length>};

// The span of --cheapest when --range is not given, in minutes.
inline constexpr double kCheapestFrom = 0;
inline constexpr double kCheapestTo = 60;

// The step lines over [from, to] with request's bands and plans; an error (exit 2) naming
// `given` when the span is empty, too wide or too far out, or a charge is out of range.
Outcome<StepLines> request_steps(const Request& request, double from, double to,
                                 const std::string& given, const std::vector<double>& extra = {});

// The runs of whole seconds over `from` up to `to` minutes with the same cheapest carriers
// (cheapest_seconds) with request's bands and plans, none when no whole second lies in the span;
// the errors of request_steps.
Outcome<std::vector<CheapestInterval>> request_seconds(const Request& request, double from,
                                                       double to, const std::string& given);

// --range FROM:TO of --cheapest: two numbers in locale (full-width forms folded), as a Range
// with no step.
Outcome<Range> parse_span(std::string_view text, const QLocale& locale);

// A call length in seconds as people read it: down to `decimals` decimals (milliseconds by
// default), ASCII digits, the locale's decimal separator.
std::string seconds_text(double minutes, const QLocale& locale, int decimals = 3);

// The seconds between row k − 1 and row k of the cheapest table of intervals (k from 0 to
// intervals.size()), the one text that ends the one row and begins the next: for whole seconds
// the last second of run k − 1 (before the first run, the second before its first); for every
// length the last call length of interval k − 1 (before the first, its start), to as many
// decimals as tell the ends of both rows apart.
std::string bound_seconds(const std::vector<CheapestInterval>& intervals, CallLengths lengths,
                          std::size_t k, const QLocale& locale);

// Where row i begins and ends in seconds: "90超～180" (over 90 up to and including 180); with
// every length the first row "0～90" (its start, FROM, included).
std::string interval_seconds(const std::vector<CheapestInterval>& intervals, CallLengths lengths,
                             std::size_t i, const QLocale& locale);

// The shortest text in locale (with at most 17 significant digits) that names target to the
// millisecond and reads back as a call length that `fits` (gives the same charges).
std::string length_within(double target, const std::function<bool(double)>& fits,
                          const QLocale& locale);

// The table of request.range's span (Action::Cheapest) on out, as aligned text or CSV.
int run_cheapest(const Request& request, std::ostream& out, std::ostream& err,
                 const QLocale& locale = QLocale());

} // namespace telvana::cli
