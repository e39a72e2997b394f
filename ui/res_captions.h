#pragma once

#include "platform/string_table.h"

#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

namespace telvana {

// Replaces the captions of a window and of its controls with strings of the resource string
// table, selected by the numeric ids in their Tag (and, for menu items, in their own caption).
// A control's Tag is its dynamic property "Tag"; a tab's Tag is its tab data, a column header's
// its header data in kTagRole. Every failing step is skipped; nothing reaches the caller.
void load_res_captions(QWidget& window, const StringTable& strings = program_strings());

inline constexpr int kTagRole = Qt::UserRole;

// The id of a text read as one number in the locale (blanks around it allowed), rounded half to
// even; nothing when the text is not one number or the id is outside the 16-bit range.
std::optional<std::int16_t> whole_text_id(const QString& text, const QLocale& locale = QLocale());

// The number at the start of a text: blanks, tabs and line feeds anywhere are skipped, the period
// is the decimal separator, &H and &O read hexadecimal and octal digits, reading stops at the
// first character that cannot continue the number, and a text that does not begin with one
// gives 0. Beyond the range of a double the value is infinite.
double leading_number(const QString& text);

// A number stored as an id: rounded half to even, nothing outside the 16-bit range.
std::optional<std::int16_t> store_id(double value);

} // namespace telvana
