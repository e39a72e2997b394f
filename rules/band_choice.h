#pragma once

// Bands as people name them on the command line and in logs: by the entry text of the main
// window's lists or by position. No toolkit: the log's line rules use it, also on the web page.

#include "rules/outcome.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace telvana::rules {

// The band named text (UTF-8) as the list shows it or as a Japanese input method types it: ～ as
// the wave dash 〜 (U+301C), ∼ (U+223C), ⁓ (U+2053) or ~; digits and letters full-width or not;
// km also as ㎞ (U+339E). Nothing when no band has the name.
std::optional<std::int16_t> far_band_by_name(std::string_view text);
std::optional<std::int16_t> zone_band_by_name(std::string_view text);

// The characters of text outside ASCII that no band name holds even as a look-alike (up to a
// few; more set when there are others beyond them), so that one that looks like a band's
// character shows why it is not.
std::u32string band_name_stranger_points(std::string_view text, bool& more);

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

} // namespace telvana::rules
