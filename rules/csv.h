#pragma once

// The fields of the CSV tables that telvana-calc writes.

#include <string>
#include <string_view>

namespace telvana::rules {

// A field of a CSV row (RFC 4180): as it is, or between double quotes, its quotes doubled, when
// it holds a comma, a quote or a line break.
std::string csv_field(std::string_view text);

} // namespace telvana::rules
