#pragma once

#include "cli/calc_cli.h"

namespace telvana::cli {

// Call lengths FROM + i × STEP minutes for i = 0 … count − 1, as --range FROM:TO:STEP gives them.
// (struct Range is in calc_cli.h, since Request holds one.)

// Reads FROM:TO:STEP with numbers in locale (full-width forms folded), checks it (exit 2 errors:
// STEP not above 0, FROM above TO, a bound not finite, more than 1,000,000 rows).
Outcome<Range> parse_range(std::string_view text, const QLocale& locale);

// The i-th call length (computed from i; the last one is TO itself when it is within 1e-9 × STEP
// of TO).
double range_point(const Range& range, std::size_t i);

} // namespace telvana::cli
