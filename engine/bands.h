#pragma once

namespace telvana {

// The sizes of every per-carrier and per-band array.
inline constexpr int kCarriers = 6;  // comp 0 NTT .. 5 KDD
inline constexpr int kFarBands = 7;  // u_far 0 市内 .. 6 170km～
inline constexpr int kZoneBands = 3; // u_zone 0 平日昼間, 1 土日夜間, 2 深夜

} // namespace telvana
