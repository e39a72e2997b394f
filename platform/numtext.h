#pragma once

// The number rules of numbers/ over Qt's strings and locales (store_id comes from there as is).

#include "numbers/number_text.h"

#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace telvana {

// A text as the number rules of numbers/ take it (UTF-16), and back.
std::u16string utf16(const QString& text);
QString qstring(const std::u16string& text);

// The locale's symbols as the number rules of numbers/ take them.
NumberSymbols number_symbols(const QLocale& locale);

// Folds what a Japanese input method types in full-width mode (full-width ASCII forms such as
// digits, sign, period, comma and exponent letter, and the ideographic space) to plain ASCII.
QString fold_full_width(const QString& text);

// Reads a number typed or stored as text, in the given locale: blanks around it, a sign, digit
// grouping and an exponent (E, or the locale's own symbol such as ×10^) accepted, full-width
// forms folded first. Empty when the text is not a finite number.
std::optional<double> read_number(const QString& text, const QLocale& locale = QLocale());

// The same, converted to single precision; empty when out of its range.
std::optional<float> read_single(const QString& text, const QLocale& locale = QLocale());

// Writes a double rounded to 15 significant digits in shortest form: no trailing zeros, no digit
// grouping, the locale's decimal separator, and from 1E+15 up the exponent form (1E+15).
QString write_number(double value, const QLocale& locale = QLocale());

// Writes a single-precision number the same way with 7 significant digits.
QString write_single(float value, const QLocale& locale = QLocale());

// The id of a text read as one number in the locale (blanks around it allowed), rounded half to
// even; nothing when the text is not one number or the id is outside the 16-bit range.
std::optional<std::int16_t> whole_text_id(const QString& text, const QLocale& locale = QLocale());

// The number at the start of a text: blanks, tabs and line feeds anywhere are skipped, the period
// is the decimal separator, &H and &O read hexadecimal and octal digits, reading stops at the
// first character that cannot continue the number, and a text that does not begin with one
// gives 0. Beyond the range of a double the value is infinite.
double leading_number(const QString& text);

} // namespace telvana
