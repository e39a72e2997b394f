#include "cli/choices.h"

#include "cli/plain_text.h"

#include "engine/names.h"
#include "numbers/number_text.h"
#include "numbers/utf.h"

#include <array>
#include <optional>
#include <utility>

// The band lookup, apart from the rest of the choices: the log's line rules use it, also in the
// web page's build, so it needs no toolkit.

namespace telvana::cli {

namespace {

Error usage(std::string message) { return Error{kExitUsage, std::move(message)}; }

std::string quoted(std::string_view text) { return texts::quote(text); }

std::string without_last_newline(std::string text) {
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

// A position written with one to four ASCII digits (full-width ones folded before).
std::optional<int> position_of(std::u16string_view text) {
    if (text.empty() || text.size() > 4) {
        return std::nullopt;
    }
    int value = 0;
    for (const char16_t ch : text) {
        if (ch < u'0' || ch > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (ch - u'0');
    }
    return value;
}

template <std::size_t N> std::string band_lines(const std::array<const char*, N>& names) {
    std::string out;
    for (std::size_t i = 0; i < N; ++i) {
        out += "  " + std::to_string(i) + " " + names[i] + "\n";
    }
    return out;
}

template <std::size_t N>
Outcome<std::int16_t> find_band(std::string_view text, const std::array<const char*, N>& names,
                                std::optional<std::int16_t> (*by_name)(std::string_view),
                                const char* kind) {
    if (const std::optional<std::int16_t> band = by_name(text)) {
        return *band;
    }
    const std::u16string given = fold_full_width(utf8_to_utf16(text));
    if (const std::optional<int> position = position_of(given)) {
        if (*position < static_cast<int>(N)) {
            return static_cast<std::int16_t>(*position);
        }
    }
    return usage(std::string("unknown ") + kind + " " + quoted(text) + band_name_strangers(text) +
                 "; give one of these names or its position:\n" +
                 without_last_newline(band_lines(names)));
}

} // namespace

Outcome<std::int16_t> find_far_band(std::string_view text) {
    return find_band(text, far_band_names, far_band_by_name, "distance band");
}

Outcome<std::int16_t> find_zone_band(std::string_view text) {
    return find_band(text, zone_band_names, zone_band_by_name, "time band");
}

std::string far_band_lines() { return band_lines(far_band_names); }

std::string zone_band_lines() { return band_lines(zone_band_names); }

} // namespace telvana::cli
