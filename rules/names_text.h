#pragma once

// The carriers' and plans' names as outputs and messages write them.

#include "engine/charge.h"

#include <cstddef>
#include <string>

namespace telvana::rules::texts {

// Plans as "  SLOT=CODE  name (group)" lines; only those of one slot when slot is 0 to 7, and
// then the slot's なし first.
std::string plan_lines(int slot = -1);

} // namespace telvana::rules::texts

namespace telvana::rules {

// The carrier's label as the main window shows it, without its surrounding blanks.
std::string carrier_name(std::size_t comp);

// The main window's labels of carriers (bits 1 << comp), joined by " / ".
std::string carriers_text(unsigned carriers);

// The labels of the cheapest carriers of charge, joined by " / ".
std::string cheapest_names(const Charge& charge);

} // namespace telvana::rules
