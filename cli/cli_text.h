#pragma once

// The text that telvana-calc reads and writes, in one place: numbers written and read without
// the locale's help, quoting of outside text in messages, CSV fields, columns on a terminal and
// the carriers' names.

#include "cli/shared_rules.h"
#include "engine/charge.h"
#include "rules/csv.h"
#include "rules/figures.h"
#include "rules/names_text.h"
#include "rules/plain_text.h"
#include "rules/quoting.h"

#include <QLocale>
#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace telvana::cli::texts {

// Why read_number(text, locale) gives nothing for text: the text brought to the plain form (the
// locale's signs, separator and grouping replaced, full-width forms folded) and judged there.
NumberFault locale_number_fault(const QString& text, const QLocale& locale);

// A whole number written with ASCII digits only ("0" to "9999"), as positions and sizes are
// given once full-width digits are folded.
std::optional<int> read_position(const QString& text);

// Why text does not read as a number in locale, as a message ends: "is not a number; write it
// as in your locale, e.g. 1,5", "is too large for a double …".
std::string locale_number_fault_text(const QString& text, const QLocale& locale);

// The figures of outputs with the locale's decimal point.
class LocaleFigures : public Figures {
public:
    explicit LocaleFigures(const QLocale& locale);
};

QString from_utf8(std::string_view text);

} // namespace telvana::cli::texts

namespace telvana::cli {

// The earlier name of telvana::cli::texts, which callers still use.
namespace detail = texts;

// The UTF-8 byte-order mark that --bom puts before a CSV table.
inline constexpr const char* kUtf8Mark = "\xEF\xBB\xBF";

// Columns on a terminal: East Asian wide and full-width characters count two.
int display_width(std::string_view text);

// text after the spaces that right-align it in a column of width terminal columns.
void append_right_aligned(std::string& out, std::string_view text, int width);

} // namespace telvana::cli
