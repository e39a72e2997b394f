#pragma once

// Lines of text for a terminal of a given width, in English and in Japanese: a line breaks at a
// blank, or between two wide characters where Japanese allows it (no line begins with 、。）」 and
// the like, none ends with （「), and never inside a carrier's, plan's or band's name.

#include <string>
#include <string_view>
#include <vector>

namespace telvana::rules {

// The columns a terminal gives the UTF-8 text: East Asian wide and full-width characters two,
// every other character one.
int display_width(std::string_view text);

// text cut into lines of at most `room` columns where it may break; a piece wider than that
// (a long name, a path) has a line of its own. The blanks at a break are dropped.
std::vector<std::string> wrapped_lines(std::string_view text, int room);

} // namespace telvana::rules
