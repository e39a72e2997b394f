#pragma once

// telvana-calc --batch: one case a line on standard input, its six charges a line on standard
// output, for programs that drive the calculator.

#include "cli/option.h"
#include "cli/request.h"
#include "engine/charge.h"
#include "engine/plan.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>

namespace telvana::cli {

// --batch: cases from standard input.
inline constexpr Option kBatchOption{
    "--batch", nullptr, nullptr,
    QT_TRANSLATE_NOOP("TelvanaCalc", "read cases from standard input (below)"),
    store_flag<&Given::batch>};

// One case of batch input.
struct BatchCase {
    double minutes;
    std::int16_t u_far;
    std::int16_t u_zone;
    PlanRecord plans;
};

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

} // namespace telvana::cli
