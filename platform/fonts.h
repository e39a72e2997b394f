#pragma once

#include <QFont>

namespace telvana {

// "ＭＳ Ｐゴシック" at the given size and weight, falling back to MS PGothic, IPAPGothic
// (metric-compatible with it) and Noto Sans CJK JP where it is missing.
QFont pgothic_font(double point_size, bool bold);

// The windows' default font: a Japanese UI font at 9 point with the same fallbacks.
QFont window_font();

} // namespace telvana
