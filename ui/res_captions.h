#pragma once

#include "platform/string_table.h"

class QWidget;

namespace telvana {

// Replaces the captions of a window and of its controls with strings of the resource string
// table, selected by the numeric ids in their Tag (and, for menu items, in their own caption).
// A control's Tag is its dynamic property "Tag"; a tab's Tag is its tab data, a column header's
// its header data in kTagRole. Every failing step is skipped; nothing reaches the caller.
void load_res_captions(QWidget& window, const StringTable& strings = program_strings());

inline constexpr int kTagRole = Qt::UserRole;

} // namespace telvana
