#pragma once

// The text that telvana-calc reads and writes, in one place: numbers written and read without
// the locale's help, quoting of outside text in messages, CSV fields, columns on a terminal and
// the carriers' names.

#include "engine/charge.h"

#include <QLocale>
#include <QString>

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

// Why read_number(text, locale) gives nothing for text: the text brought to the plain form (the
// locale's signs, separator and grouping replaced, full-width forms folded) and judged there.
NumberFault locale_number_fault(const QString& text, const QLocale& locale);

// The end of a message about a number, in the user's language: "is not a number", "is too large
// for a double", ….
std::string number_fault_text(NumberFault fault);

// The same, where a number not being a number at all is told how to write one:
// "is not a number" + hint.
std::string number_fault_text(NumberFault fault, const std::string& hint);

// A whole number written with ASCII digits only ("0" to "9999"), as positions and sizes are
// given once full-width digits are folded.
std::optional<int> read_position(const QString& text);

// Why text does not read as a number in locale, as a message ends: "is not a number; write it
// as in your locale, e.g. 1,5", "is too large for a double …".
std::string locale_number_fault_text(const QString& text, const QLocale& locale);

// The shortest text that reads back to exactly the same double.
std::string shortest_text(double value);
void append_shortest(std::string& out, double value);

// The main window's number-writing rule with a period: rounded to 15 significant digits,
// shortest form, no grouping, from 1E+15 up (and below 1E-04) the exponent form; never "-0".
// The same text as write_number(value, QLocale::c()).
void append_figure(std::string& out, double value);
std::string figure_text(double value);

// append_figure in a locale: the locale's separator and signs. Fast where the locale writes
// numbers as the C locale does.
class LocaleFigures {
public:
    explicit LocaleFigures(const QLocale& locale);
    void append(std::string& out, double value) const;
    std::string text(double value) const;

private:
    QLocale locale_;
    bool plain_;
};

// A text from outside as a message quotes it: between double quotes, control characters,
// invisible characters, backslashes, quotes and bytes that are not UTF-8 escaped (\r, \x1b,
// \ufeff, \\, \"), and cut with an ellipsis after kQuotedCharacters characters.
inline constexpr std::size_t kQuotedCharacters = 80; // a path or a field still shows whole
std::string quote(std::string_view text);

QString from_utf8(std::string_view text);

// Plans as "  SLOT=CODE  name (group)" lines; only those of one slot when slot is 0 to 7, and
// then the slot's なし first.
std::string plan_lines(int slot = -1);

} // namespace telvana::cli::texts

namespace telvana::cli {

// The earlier name of telvana::cli::texts, which callers still use.
namespace detail = texts;

// The UTF-8 byte-order mark that --bom puts before a CSV table.
inline constexpr const char* kUtf8Mark = "\xEF\xBB\xBF";

// A field of a CSV row (RFC 4180): as it is, or between double quotes, its quotes doubled, when
// it holds a comma, a quote or a line break.
std::string csv_field(std::string_view text);

// Columns on a terminal: East Asian wide and full-width characters count two.
int display_width(std::string_view text);

// text after the spaces that right-align it in a column of width terminal columns.
void append_right_aligned(std::string& out, std::string_view text, int width);

// The carrier's label as the main window shows it, without its surrounding blanks.
std::string carrier_name(std::size_t comp);

// The main window's labels of carriers (bits 1 << comp), joined by " / ".
std::string carriers_text(unsigned carriers);

// The labels of the cheapest carriers of charge, joined by " / ".
std::string cheapest_names(const Charge& charge);

} // namespace telvana::cli
