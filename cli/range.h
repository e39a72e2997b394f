#pragma once

#include <cstddef>

namespace telvana::cli {
// Call lengths FROM + i × STEP minutes for i = 0 … count − 1, as --range FROM:TO:STEP gives them.
struct Range {
    double from;
    double to;
    double step;
    std::size_t count;
};
} // namespace telvana::cli

// After Range: calc_cli.h holds it in Request.
#include "cli/calc_cli.h"

#include <QLocale>

#include <string_view>

namespace telvana::cli {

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

} // namespace telvana::cli
