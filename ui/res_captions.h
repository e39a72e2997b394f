#pragma once

#include "platform/string_table.h"

class QWidget;

namespace telvana {

// Replaces the captions of a window and of its controls with strings of the resource string
// table, selected by the numeric ids in their Tag (and, for menu items, in their own caption).
void load_res_captions(QWidget& window, const StringTable& strings = program_strings());

} // namespace telvana
