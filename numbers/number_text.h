#pragma once

// Numbers as text in a locale, without a toolkit: the locale is given by its symbols.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace telvana {

// What a locale writes in numbers, each as UTF-16 text. An empty symbol is never matched.
struct NumberSymbols {
    std::u16string decimal_point = u".";
    std::u16string group_separator = u",";
    std::u16string minus_sign = u"-";
    std::u16string plus_sign = u"+";
    std::u16string exponential = u"E";
    char16_t zero_digit = u'0'; // the locale's own digits run from here (٠ in ar_EG)
    // Digit groups: the least significant group's digits, the others', and the fewest digits the
    // most significant group may have (2 where 1234 is written without a separator).
    int group_least = 3;
    int group_higher = 3;
    int group_minimum = 1;
};

// The symbols of the C locale.
NumberSymbols c_number_symbols();

// Folds what a Japanese input method types in full-width mode (full-width ASCII forms such as
// digits, sign, period, comma and exponent letter, and the ideographic space) to plain ASCII.
std::u16string fold_full_width(std::u16string_view text);

// Reads a number typed or stored as text: full-width forms folded first, then white space around
// it, a sign (the locale's, '+', '-' or U+2212), ASCII digits or the locale's own, digit groups as
// the locale writes them (a plain space standing for a group separator that is a no-break space),
// the decimal point, and an exponent (E or e, or the locale's own symbol, with an optional sign and
// at least one digit). Empty when the text is not one finite number, or when a number with a
// non-zero digit comes out as zero.
std::optional<double> read_number(std::u16string_view text, const NumberSymbols& symbols);

// The same, converted to single precision; empty when out of its range.
std::optional<float> read_single(std::u16string_view text, const NumberSymbols& symbols);

// Writes a double rounded to `digits` significant digits (1-17) in shortest form: ASCII digits
// and minus, no trailing zeros, no digit grouping, the locale's decimal point, and the exponent
// form (1E+15, 1E-05) where the exponent is below -4 or at least `digits`. Never "-0".
std::u16string write_number(double value, int digits, const NumberSymbols& symbols);

// The same text with the C locale's symbols, as ASCII appended to out ("12.5", "1E+15").
void append_c_number(std::string& out, double value, int digits);

// A call length in minutes as seconds down to `decimals` decimals (0-9): truncated, but a figure
// that only the conversion to seconds put a hair below one is that one; no trailing zeros, the
// locale's decimal point; beyond the decimals' reach whole seconds.
std::u16string seconds_text(double minutes, int decimals, const NumberSymbols& symbols);

// The decimals (3 to 9) that tell an interval's start and last call length apart in seconds:
// those of milliseconds, more for an interval shorter than a millisecond, 3 again for a single
// call length.
int seconds_decimals(double start, double last, const NumberSymbols& symbols);

// The number at the start of a text: blanks, tabs and line feeds anywhere are skipped, the period
// is the decimal separator, &H and &O read hexadecimal and octal digits, reading stops at the
// first character that cannot continue the number, and a text that does not begin with one
// gives 0. Beyond the range of a double the value is infinite.
double leading_number(std::u16string_view text);

// A number stored as an id: rounded half to even, nothing outside the 16-bit range.
std::optional<std::int16_t> store_id(double value);

} // namespace telvana
