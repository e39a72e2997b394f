#pragma once

// Numbers written and read with a period, as logs, batch input, CSV and the messages about them
// have them, without a toolkit.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace telvana::rules::texts {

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

} // namespace telvana::rules::texts
