#pragma once

#include "engine/bands.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace telvana {

// The entries of the distance-band and time-band lists; an entry's position is u_far or u_zone.
extern const std::array<const char*, kFarBands> far_band_names;
extern const std::array<const char*, kZoneBands> zone_band_names;

// The main window's label beside each carrier's figure, indexed by comp, blanks included.
extern const std::array<const char*, kCarriers> carrier_labels;

// The band named text (UTF-8) as the list shows it or as a Japanese input method types it: ～ as
// the wave dash 〜 (U+301C), ∼ (U+223C), ⁓ (U+2053) or ~; digits and letters full-width or not;
// km also as ㎞ (U+339E). Nothing when no band has the name.
std::optional<std::int16_t> far_band_by_name(std::string_view text);
std::optional<std::int16_t> zone_band_by_name(std::string_view text);

// For a message refusing text as a band name: " (U+3030 is in no band name)", naming each
// character outside ASCII that no band name holds even as a look-alike (up to a few), so that one
// that looks like a band's character shows why it is not; empty when there is none.
std::string band_name_strangers(std::string_view text);

// Those characters themselves (up to a few), more set when there are others beyond them.
std::u32string band_name_stranger_points(std::string_view text, bool& more);

} // namespace telvana
