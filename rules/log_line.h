#pragma once

// The rules of a line of a call log, apart from how its bytes were decoded: a line's fields
// "MINUTES,DISTANCE,TIME[,anything]" to a call, or the cause of a bad line.

#include "rules/outcome.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

namespace telvana::rules {

// No line of a log or of batch input may hold more bytes than this (its line end, LF or CRLF, not
// counted); a valid line is well under 1 KiB.
inline constexpr std::size_t kMaxLineBytes = 4096;

// One call of a log: "MINUTES,DISTANCE,TIME[,anything]".
struct LogCall {
    double minutes;
    std::int16_t u_far;
    std::int16_t u_zone;
};

// A line of a log, in UTF-8. first: only blank and comment lines came before, so a line whose
// MINUTES field is not a number is a header, and skipped.
std::variant<SkipLine, LogCall, Error> parse_log_line(std::string_view line, bool first);

// A line with nothing but blanks, or whose first other character is '#'.
bool blank_or_comment(std::string_view line);

// The first field separator (a comma or a tab) of line from start on, or npos.
std::size_t separator_at(std::string_view line, std::size_t start);

} // namespace telvana::rules
