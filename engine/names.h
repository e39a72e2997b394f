#pragma once

#include "engine/bands.h"

#include <array>

namespace telvana {

// The entries of the distance-band and time-band lists; an entry's position is u_far or u_zone.
extern const std::array<const char*, kFarBands> far_band_names;
extern const std::array<const char*, kZoneBands> zone_band_names;

// The main window's label beside each carrier's figure, indexed by comp, blanks included.
extern const std::array<const char*, kCarriers> carrier_labels;

} // namespace telvana
