#pragma once

// Text from outside (a name, a field, a line) as messages quote it, without a toolkit.

#include <cstddef>
#include <string>
#include <string_view>

namespace telvana::rules::texts {

// A text from outside as a message quotes it: between double quotes, control characters,
// invisible characters, backslashes, quotes and bytes that are not UTF-8 escaped (\r, \x1b,
// \ufeff, \\, \"), and cut with an ellipsis after kQuotedCharacters characters.
inline constexpr std::size_t kQuotedCharacters = 80; // a path or a field still shows whole
std::string quote(std::string_view text);

// text without its last line feed, if it ends in one: a list of lines put at a message's end.
std::string without_last_newline(std::string text);

} // namespace telvana::rules::texts
