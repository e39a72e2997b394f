#pragma once

#include <cstdint>

namespace telvana {

inline constexpr int kFarBands = 7;  // u_far 0 市内 .. 6 170km～
inline constexpr int kZoneBands = 3; // u_zone 0 平日昼間, 1 土日夜間, 2 深夜
inline constexpr int kCarriers = 6;  // comp 0 NTT .. 5 KDD

// rate_tbl[u_far][u_zone][comp]: for comp 0-4 the seconds one charge unit lasts; for comp 5 (KDD)
// the yen one six-second unit costs. Refilled by Table_set at the start of every calculation.
extern double rate_tbl[kFarBands][kZoneBands][kCarriers];

// unit_tbl[comp]: for comp 0-4 the yen one unit costs; for comp 5 (KDD) the seconds one unit lasts.
extern std::int16_t unit_tbl[kCarriers];

// Writes every entry of both tables with the built-in tariffs of 2000-04-11.
void Table_set();

} // namespace telvana
