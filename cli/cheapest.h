#pragma once

// telvana-calc --cheapest: the call lengths over which each carrier is the cheapest, as a table
// or CSV; and the texts of those intervals, which the chart shows too.

#include "cli/request.h"
#include "engine/steps.h"

#include <QLocale>

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace telvana::cli {

// The span of --cheapest when --range is not given, in minutes.
inline constexpr double kCheapestFrom = 0;
inline constexpr double kCheapestTo = 60;

// The step lines over [from, to] with request's bands and plans; an error (exit 2) naming
// `given` when the span is empty, too wide or too far out, or a charge is out of range.
Outcome<StepLines> request_steps(const Request& request, double from, double to,
                                 const std::string& given, const std::vector<double>& extra = {});

// --range FROM:TO of --cheapest: two numbers in locale (full-width forms folded), as a Range
// with no step.
Outcome<Range> parse_span(std::string_view text, const QLocale& locale);

// A call length in seconds as people read it: down to `decimals` decimals (milliseconds by
// default), ASCII digits, the locale's decimal separator.
std::string seconds_text(double minutes, const QLocale& locale, int decimals = 3);

// Where interval i of intervals begins and ends in seconds: "90超～180" (over 90 up to and
// including 180), the first one "0～90" (its start, FROM, included).
std::string interval_seconds(const std::vector<CheapestInterval>& intervals, std::size_t i,
                             const QLocale& locale);

// The shortest text in locale (with at most 17 significant digits) that reads back as a call
// length in [first, last] and names target to the millisecond; target is first or last.
std::string length_within(double target, double first, double last, const QLocale& locale);

// The table of request.range's span (Action::Cheapest) on out, as aligned text or CSV.
int run_cheapest(const Request& request, std::ostream& out, std::ostream& err,
                 const QLocale& locale = QLocale());

} // namespace telvana::cli
