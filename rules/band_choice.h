#pragma once

// Bands as people name them on the command line and in logs: by the entry text of the main
// window's lists or by position. No toolkit: the log's line rules use it, also on the web page.

#include "rules/outcome.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace telvana::cli {

// A band given by its entry text ("隣接～20km") or its position ("1"); full-width forms are
// folded on both sides, so "隣接~20km" and "１" are accepted too.
Outcome<std::int16_t> find_far_band(std::string_view text);
Outcome<std::int16_t> find_zone_band(std::string_view text);

// For a refusal of text as a band name, in the user's language: " (U+3030 is in no band name)",
// naming the characters outside ASCII that no band name holds even as a look-alike; empty when
// there is none.
std::string band_name_note(std::string_view text);

// The bands as "  POSITION name" lines.
std::string far_band_lines();
std::string zone_band_lines();

} // namespace telvana::cli
