#pragma once

// The part of telvana-calc's texts that needs no toolkit (and so compiles for the web page too):
// numbers written and read with a period, quoting of outside text, CSV fields, the carriers'
// names and the plans' lines.

#include "engine/charge.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace telvana::cli::texts {

// Why a text does not read as a finite double.
enum class NumberFault {
    None,
    NotANumber, // not a number at all ("abc", "1,5" where a period is wanted)
    NotFinite,  // "inf", "nan"
    TooLarge,   // a number beyond the largest double ("1e400")
    TooSmall,   // a number too close to 0 to be told from it ("1e-400")
};

// A finite double written with a period ("12.5", "-3", "+3", "1e-05"), the whole text consumed.
std::optional<double> read_plain_number(std::string_view text);
bool read_plain_number(std::string_view text, double& value); // value kept when false

// Why read_plain_number gives nothing for text; None when it gives a number.
NumberFault plain_number_fault(std::string_view text);

// The end of a message about a number: "is not a number", "is too large for a double", ….
std::string number_fault_text(NumberFault fault);

// The same, where a number not being a number at all is told how to write one:
// "is not a number" + hint.
std::string number_fault_text(NumberFault fault, const std::string& hint);

// The shortest text that reads back to exactly the same double.
std::string shortest_text(double value);
void append_shortest(std::string& out, double value);

// The main window's number-writing rule with a period: rounded to 15 significant digits,
// shortest form, no grouping, from 1E+15 up (and below 1E-04) the exponent form; never "-0".
// The same text as write_number(value, QLocale::c()).
void append_figure(std::string& out, double value);
std::string figure_text(double value);

// A text from outside as a message quotes it: between the language's quotation marks (double
// quotes in English, 「」 in Japanese), control characters,
// invisible characters, backslashes, quotes and bytes that are not UTF-8 escaped (\r, \x1b,
// \ufeff, \\, \"), and cut with an ellipsis after kQuotedCharacters characters.
inline constexpr std::size_t kQuotedCharacters = 80; // a path or a field still shows whole
std::string quote(std::string_view text);

// text without its last line feed, if it ends in one: a list of lines put at a message's end.
std::string without_last_newline(std::string text);

// Plans as "  SLOT=CODE  name (group)" lines; only those of one slot when slot is 0 to 7, and
// then the slot's なし first.
std::string plan_lines(int slot = -1);

} // namespace telvana::cli::texts

namespace telvana::cli {

// A field of a CSV row (RFC 4180): as it is, or between double quotes, its quotes doubled, when
// it holds a comma, a quote or a line break.
std::string csv_field(std::string_view text);

// The carrier's label as the main window shows it, without its surrounding blanks.
std::string carrier_name(std::size_t comp);

// The main window's labels of carriers (bits 1 << comp), joined by " / ".
std::string carriers_text(unsigned carriers);

// The labels of the cheapest carriers of charge, joined by " / ".
std::string cheapest_names(const Charge& charge);

} // namespace telvana::cli
