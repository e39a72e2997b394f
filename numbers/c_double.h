#pragma once

// Doubles to and from text in the C locale's form, as std::from_chars and std::to_chars give
// them: the standard library's own where it converts doubles, else (emscripten 3.1.6's libc++)
// the C library's strtod and snprintf, whose decimal point there is always the period.

#include <cstddef>
#include <string_view>
#include <system_error>

namespace telvana {

struct CDoubleRead {
    std::size_t used; // characters of the number read from the start of the text
    std::errc error;  // invalid_argument: no number; result_out_of_range: beyond a double's range
};

// std::from_chars(text, value) in the general format: value unchanged unless a number was read.
CDoubleRead read_c_double(std::string_view text, double& value);

enum class CDoubleForm {
    Shortest, // the shortest text that reads back as the same double (to_chars(value))
    General,  // precision significant digits, %g style (to_chars(value, general, precision))
    Fixed,    // precision decimals (to_chars(value, fixed, precision))
};

// The text into buffer; its length, 0 when it does not fit.
std::size_t write_c_double(char* buffer, std::size_t size, double value,
                           CDoubleForm form = CDoubleForm::Shortest, int precision = 0);

} // namespace telvana
