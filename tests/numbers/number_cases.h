/*
 * Two compile-time tables of number texts, one for reading and one for writing, each row with its
 * expected result, plus a function that turns a row's locale name into the separators and signs to
 * use. A test takes a row, gets the symbols for its locale, runs the conversion and compares the
 * outcome with the row. The rows hold only literals and views of literals, so the tables need no
 * set-up at run time. A row with a new locale name also needs a branch in symbols_of, or it runs
 * with the default symbols.
 */
#pragma once

// Texts read in several locales, shared by the number rules' own test (with each locale's
// symbols written out below) and the Qt adapter's (with the symbols from QLocale): the two must
// agree case by case.

#include "numbers/number_text.h"

#include <array>
#include <string_view>

namespace telvana::number_cases {

// The value counts only when readable is true; refused rows carry 0 as a filler. The name becomes
// part of a test's name with every character but ASCII letters and digits turned into an
// underscore, so names must still differ after that change.
struct ReadCase {
    const char* name;
    const char* locale; // a QLocale name
    std::u16string_view text;
    bool readable;
    double value;
};

// The symbols of the locales below as Qt 6.4 and 6.8 and the browsers' Intl give them.
inline NumberSymbols symbols_of(std::string_view locale) {
    // Each branch sets only what differs from the defaults. ja_JP and C have no branch and keep
    // them all: a period as the point, a comma between groups, and groups of three.
    NumberSymbols symbols;
    if (locale == "de_DE") {
        symbols.decimal_point = u",";
        symbols.group_separator = u".";
    } else if (locale == "fr_FR") {
        symbols.decimal_point = u",";
        // The separator is the narrow no-break space, yet the fr_FR rows also expect a plain or an
        // ideographic space to work as one. Group lengths still apply, so "3 4" is refused and not
        // read as 34.
        symbols.group_separator = u"\u202F";
    } else if (locale == "es_ES") {
        symbols.decimal_point = u",";
        symbols.group_separator = u".";
        // At least two digits must stand before the first separator: 12.345 is read as 12345,
        // 1.234 is refused, and 1234,5 is read without a group.
        symbols.group_minimum = 2;
    } else if (locale == "hi_IN") {
        // Groups above the last one have two digits while the last keeps three: 12,34,567 is read
        // as 1234567, but 1,234,567 is refused for its three-digit middle group.
        symbols.group_higher = 2;
    } else if (locale == "sv_SE") {
        symbols.decimal_point = u",";
        symbols.group_separator = u"\u00A0";
        symbols.minus_sign = u"\u2212";
        // This exponent mark is four characters long, so a reader has to match a whole string and
        // not one character: 2,5 followed by it and 3 gives 2500. The ASCII E and minus are
        // expected to work beside the locale's own.
        symbols.exponential = u"\u00D710^";
    } else if (locale == "de_CH") {
        symbols.group_separator = u"\u2019";
    }
    return symbols;
}

// The array takes its size from the rows, and the tests run over size(), so a new row is tested
// without further change. Results out of range are refused and not rounded to zero or infinity:
// 1e-400 fails while 5e-324 is read. A zero mantissa stays zero under a huge exponent.
// 9007199254740993 lies halfway between two doubles and goes to the even one, ending in 992.
inline constexpr std::array read_cases{
    ReadCase{"whole", "ja_JP", u"3", true, 3.0},
    ReadCase{"fraction", "ja_JP", u"1.5", true, 1.5},
    ReadCase{"leading point", "ja_JP", u".5", true, 0.5},
    ReadCase{"trailing point", "ja_JP", u"5.", true, 5.0},
    ReadCase{"point alone", "ja_JP", u".", false, 0},
    ReadCase{"sign alone", "ja_JP", u"-", false, 0},
    ReadCase{"two points", "ja_JP", u"1.2.3", false, 0},
    ReadCase{"negative zero", "ja_JP", u"-0", true, -0.0},
    ReadCase{"blank after the sign", "ja_JP", u"- 3", false, 0},
    ReadCase{"two signs", "ja_JP", u"+-3", false, 0},
    ReadCase{"unicode minus", "ja_JP", u"\u22123", true, -3.0},
    ReadCase{"no-break space around", "ja_JP", u"\u00A03\u00A0", true, 3.0},
    ReadCase{"line feed around", "ja_JP", u"\n3\r\n", true, 3.0},
    ReadCase{"groups of three", "ja_JP", u"12,345,678", true, 12345678.0},
    ReadCase{"group then fraction", "ja_JP", u"1,234.5", true, 1234.5},
    ReadCase{"group then exponent", "ja_JP", u"1,234e3", true, 1234000.0},
    ReadCase{"leading zero group", "ja_JP", u"0,123", true, 123.0},
    ReadCase{"one digit groups", "ja_JP", u"1,2,3", false, 0},
    ReadCase{"short last group", "ja_JP", u"1,23", false, 0},
    ReadCase{"long last group", "ja_JP", u"1,2345", false, 0},
    ReadCase{"long first group", "ja_JP", u"1234,567", false, 0},
    ReadCase{"short middle group", "ja_JP", u"1,23,456", false, 0},
    ReadCase{"short group before exponent", "ja_JP", u"1,2e3", false, 0},
    ReadCase{"group first", "ja_JP", u",123", false, 0},
    ReadCase{"group last", "ja_JP", u"1,234,", false, 0},
    ReadCase{"two groups together", "ja_JP", u"1,,234", false, 0},
    ReadCase{"group after the point", "ja_JP", u"1.5,3", false, 0},
    ReadCase{"group in the exponent", "ja_JP", u"1e3,000", false, 0},
    ReadCase{"exponent sign", "ja_JP", u"25E-1", true, 2.5},
    ReadCase{"exponent without digits", "ja_JP", u"1e", false, 0},
    ReadCase{"exponent sign without digits", "ja_JP", u"1e+", false, 0},
    ReadCase{"exponent without mantissa", "ja_JP", u"e3", false, 0},
    ReadCase{"two exponents", "ja_JP", u"1e3e3", false, 0},
    ReadCase{"huge exponent", "ja_JP", u"0e99999999999999999999", true, 0.0},
    ReadCase{"underflow", "ja_JP", u"1e-400", false, 0},
    ReadCase{"smallest subnormal", "ja_JP", u"5e-324", true, 5e-324},
    ReadCase{"overflow", "ja_JP", u"1e309", false, 0},
    ReadCase{"largest", "ja_JP", u"1.7976931348623157e308", true, 1.7976931348623157e308},
    ReadCase{"tie to even", "ja_JP", u"9007199254740993", true, 9007199254740992.0},
    ReadCase{"many fraction digits", "ja_JP", u"0.1000000000000000055511151231257827", true, 0.1},
    ReadCase{"hexadecimal", "ja_JP", u"0x10", false, 0},
    ReadCase{"infinity", "ja_JP", u"inf", false, 0},
    ReadCase{"letters", "ja_JP", u"12a", false, 0},
    ReadCase{"full-width", "ja_JP", u"\uFF11\uFF0E\uFF15", true, 1.5},
    ReadCase{"full-width grouping", "ja_JP", u"\uFF11\uFF0C\uFF10\uFF10\uFF10", true, 1000.0},
    ReadCase{"ideographic spaces", "ja_JP", u"\u3000\uFF13\u3000", true, 3.0},
    ReadCase{"C grouping", "C", u"1,234.5", true, 1234.5},
    ReadCase{"de comma", "de_DE", u"12,5", true, 12.5},
    ReadCase{"de groups", "de_DE", u"1.234.567,5", true, 1234567.5},
    ReadCase{"de period alone", "de_DE", u"1.5", false, 0},
    ReadCase{"de full-width comma", "de_DE", u"\uFF11\uFF0C\uFF15", true, 1.5},
    ReadCase{"fr narrow space group", "fr_FR", u"1\u202F234,5", true, 1234.5},
    ReadCase{"fr plain space group", "fr_FR", u"1 234,5", true, 1234.5},
    ReadCase{"fr ideographic space group", "fr_FR", u"1\u3000234", true, 1234.0},
    ReadCase{"fr space between numbers", "fr_FR", u"3 4", false, 0},
    ReadCase{"es four digits ungrouped", "es_ES", u"1234,5", true, 1234.5},
    ReadCase{"es four digits grouped", "es_ES", u"1.234", false, 0},
    ReadCase{"es five digits grouped", "es_ES", u"12.345", true, 12345.0},
    ReadCase{"hi lakh", "hi_IN", u"12,34,567", true, 1234567.0},
    ReadCase{"hi thousands", "hi_IN", u"1,234", true, 1234.0},
    ReadCase{"hi western groups", "hi_IN", u"1,234,567", false, 0},
    ReadCase{"sv own minus", "sv_SE", u"\u22122,5", true, -2.5},
    ReadCase{"sv ASCII minus", "sv_SE", u"-2,5", true, -2.5},
    ReadCase{"sv own exponent", "sv_SE", u"2,5\u00D710^3", true, 2500.0},
    ReadCase{"sv ASCII exponent", "sv_SE", u"2,5e3", true, 2500.0},
    ReadCase{"sv groups before exponent", "sv_SE", u"1 234E0", true, 1234.0},
    ReadCase{"sv short group before exponent", "sv_SE", u"2 03E5", false, 0},
    ReadCase{"de_CH apostrophe group", "de_CH", u"1\u2019234.5", true, 1234.5},
    ReadCase{"de_CH ASCII apostrophe", "de_CH", u"1'234", false, 0},
};

// Here digits is the number of significant digits kept: 15 turns 172.79999999999998 into 172.8,
// and 7 turns 16777216 into 1.677722E+07.
struct WriteCase {
    const char* name;
    const char* locale;
    double value;
    int digits;
    std::u16string_view text;
};

// The form is chosen after rounding: 999999999999999 fits in 15 digits and stays fixed, while
// 999999999999999.9 rounds up to 1E+15. At the small end 0.0001 stays fixed and 0.00001 becomes
// 1E-05, the exponent having at least two digits. The sign of negative zero is dropped, though
// reading keeps it. From the locale comes only the decimal point: 6603,3 has no group separator,
// and the sv_SE row expects an ASCII minus and E.
inline constexpr std::array write_cases{
    WriteCase{"whole", "ja_JP", 80.0, 15, u"80"},
    WriteCase{"noise below", "ja_JP", 172.79999999999998, 15, u"172.8"},
    WriteCase{"noise above", "ja_JP", 12.100000000000001, 15, u"12.1"},
    WriteCase{"negative zero", "ja_JP", -0.0, 15, u"0"},
    WriteCase{"largest fixed", "ja_JP", 999999999999999.0, 15, u"999999999999999"},
    WriteCase{"rounds to exponent", "ja_JP", 999999999999999.9, 15, u"1E+15"},
    WriteCase{"small", "ja_JP", 0.0001, 15, u"0.0001"},
    WriteCase{"smaller", "ja_JP", 0.00001, 15, u"1E-05"},
    WriteCase{"three-digit exponent", "ja_JP", -1e-100, 15, u"-1E-100"},
    WriteCase{"largest double", "ja_JP", 1.7976931348623157e308, 15, u"1.79769313486232E+308"},
    WriteCase{"single", "ja_JP", 16777216.0, 7, u"1.677722E+07"},
    WriteCase{"de comma", "de_DE", 43.199999999999996, 15, u"43,2"},
    WriteCase{"de no grouping", "de_DE", 6603.3, 15, u"6603,3"},
    WriteCase{"sv ASCII minus", "sv_SE", -2.5e20, 15, u"-2,5E+20"},
};

} // namespace telvana::number_cases
