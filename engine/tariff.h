#pragma once

#include "engine/bands.h"

#include <cstdint>

namespace telvana {

// rate_tbl[u_far][u_zone][comp]: for comp 0-4 the seconds one charge unit lasts; for comp 5 (KDD)
// the yen one six-second unit costs. Refilled by Table_set at the start of every calculation.
extern double rate_tbl[kFarBands][kZoneBands][kCarriers];

// unit_tbl[comp]: for comp 0-4 the yen one unit costs; for comp 5 (KDD) the seconds one unit lasts.
extern std::int16_t unit_tbl[kCarriers];

// Writes every entry of both tables with the built-in tariffs of 2000-04-11.
void Table_set();

} // namespace telvana
