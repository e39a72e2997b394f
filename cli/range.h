#pragma once

// telvana-calc --range FROM:TO:STEP: the six charges for a range of call lengths, one row per
// length, as aligned text or CSV.

#include "cli/option.h"
#include "cli/request.h"

#include <QLocale>

#include <cstddef>
#include <iosfwd>
#include <string_view>

namespace telvana::cli {

// --range FROM:TO:STEP: the table of call lengths.
inline constexpr Option kRangeOption{
    "--range", nullptr, "FROM:TO:STEP",
    QT_TRANSLATE_NOOP("TelvanaCalc", "the six charges for the call lengths FROM, FROM + STEP, …\n"
                                     "up to TO minutes (a length within STEP/10^9 of TO counts\n"
                                     "as TO), numbers as for MINUTES; at most 1000000 rows"),
    store_once<&Given::range>};

// No more rows than this in one range.
inline constexpr std::size_t kMaxRangeRows = 1'000'000;

// Reads FROM:TO:STEP with numbers in locale (full-width forms folded), checks it (exit 2 errors).
Outcome<Range> parse_range(std::string_view text, const QLocale& locale);

// The i-th point of the range (computed from i; the last one is TO itself when it counts as TO).
double range_point(const Range& range, std::size_t i);

// The call length of the i-th row: its point as the row shows it (the main window's 15
// significant digits) and read back, so that a row gives exactly what a single call of the
// length it shows gives (0.1 + 14 × 0.1 is 1.5000000000000002, shown as 1.5 and calculated
// at 1.5).
double range_minutes(const Range& range, std::size_t i);

// The six charges over request.range (one row per call length) on out, as aligned text or CSV.
// Writes nothing and gives kExitUsage when a charge of the range is out of range.
int run_range(const Request& request, std::ostream& out, std::ostream& err,
              const QLocale& locale = QLocale());

} // namespace telvana::cli
