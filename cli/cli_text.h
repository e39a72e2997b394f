#pragma once

// Locale-independent number text and the pieces of text shared by the calculator's sources.

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace telvana::cli::detail {

// A finite double written with a period ("12.5", "-3", "1e-05"), the whole text consumed.
std::optional<double> read_plain_number(std::string_view text);

// The shortest text that reads back to exactly the same double.
std::string shortest_text(double value);

QString from_utf8(std::string_view text);

// A text from outside fit for a message: control characters written as \n, \t or \xHH, and
// anything beyond 80 characters cut off with "…".
std::string shown_text(std::string_view text);

// Plans as "  SLOT=CODE  name (group)" lines; only those of one slot when slot is 0 to 7, and
// then the slot's なし first.
std::string plan_lines(int slot = -1);

} // namespace telvana::cli::detail
