#include "rules/band_choice.h"

#include "rules/plain_text.h"
#include "rules/quoting.h"
#include "rules/wording.h"

#include "engine/names.h"
#include "numbers/number_text.h"
#include "numbers/utf.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <utility>

namespace telvana::rules {

namespace {

constexpr std::size_t kStrangersShown = 4;

// A band name's characters in one form: the look-alikes that input methods type for them taken
// as the same character; bytes that are not UTF-8 as kNotUtf8, which no name holds.
std::u32string folded(std::string_view text) {
    std::u32string result;
    for (const char32_t point : utf8_to_utf32(text)) {
        switch (point) {
        case U'\uFF5E': // ～ FULLWIDTH TILDE, as the lists write it (Windows input methods)
        case U'\u301C': // 〜 WAVE DASH (macOS input methods)
        case U'\u223C': // ∼ TILDE OPERATOR
        case U'\u2053': // ⁓ SWUNG DASH
            result.push_back(U'~');
            break;
        case U'\u339E': // ㎞ SQUARE KM
            result += U"km";
            break;
        default:
            // Full-width ASCII forms: digits and letters typed in full-width mode.
            result.push_back(point >= 0xFF01 && point <= 0xFF5D ? point - 0xFEE0 : point);
            break;
        }
    }
    return result;
}

template <std::size_t N>
std::optional<std::int16_t> band_by_name(std::string_view text,
                                         const std::array<const char*, N>& names) {
    const std::u32string given = folded(text);
    for (std::size_t i = 0; i < N; ++i) {
        if (folded(names[i]) == given) {
            return static_cast<std::int16_t>(i);
        }
    }
    return std::nullopt;
}

bool in_some_name(char32_t point) {
    const auto holds = [point](const char* name) {
        const std::u32string characters = folded(name);
        return characters.find(point) != std::u32string::npos;
    };
    return std::any_of(far_band_names.begin(), far_band_names.end(), holds) ||
           std::any_of(zone_band_names.begin(), zone_band_names.end(), holds);
}

} // namespace

std::optional<std::int16_t> far_band_by_name(std::string_view text) {
    return band_by_name(text, far_band_names);
}

std::optional<std::int16_t> zone_band_by_name(std::string_view text) {
    return band_by_name(text, zone_band_names);
}

std::u32string band_name_stranger_points(std::string_view text, bool& more) {
    std::u32string strangers;
    more = false;
    const std::u32string given = folded(text);
    for (const char32_t point : given) {
        if (point < 0x80 || point == kNotUtf8 || in_some_name(point) ||
            strangers.find(point) != std::u32string::npos) {
            continue;
        }
        if (strangers.size() == kStrangersShown) {
            more = true;
            break;
        }
        strangers.push_back(point);
    }
    return strangers;
}

namespace {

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

// unknown: the refusal, its %1 the quoted text, %2 the note on its characters, %3 the bands.
template <std::size_t N>
Outcome<std::int16_t> find_band(std::string_view text, const std::array<const char*, N>& names,
                                std::optional<std::int16_t> (*by_name)(std::string_view),
                                const char* unknown) {
    if (const std::optional<std::int16_t> band = by_name(text)) {
        return *band;
    }
    const std::u16string given = fold_full_width(utf8_to_utf16(text));
    if (const std::optional<int> position = position_of(given)) {
        if (*position < static_cast<int>(N)) {
            return static_cast<std::int16_t>(*position);
        }
    }
    return usage_error(say(unknown, texts::quote(text), band_name_note(text),
                           texts::without_last_newline(band_lines(names))));
}

std::string code_point_text(char32_t point) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(point));
    return code;
}

} // namespace

std::string band_name_note(std::string_view text) {
    bool more = false;
    const std::u32string points = band_name_stranger_points(text, more);
    if (points.empty()) {
        return {};
    }
    std::string list;
    const std::size_t listed = more ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < listed; ++i) {
        list += (i == 0 ? "" : ", ") + code_point_text(points[i]);
    }
    if (more) {
        return say(QT_TRANSLATE_NOOP("TelvanaCalc", " (%1 and more are in no band name)"), list);
    }
    if (points.size() == 1) {
        return say(QT_TRANSLATE_NOOP("TelvanaCalc", " (%1 is in no band name)"),
                   code_point_text(points[0]));
    }
    return say(QT_TRANSLATE_NOOP("TelvanaCalc", " (%1 and %2 are in no band name)"), list,
               code_point_text(points.back()));
}

Outcome<std::int16_t> find_far_band(std::string_view text) {
    return find_band(
        text, far_band_names, far_band_by_name,
        QT_TRANSLATE_NOOP(
            "TelvanaCalc",
            "unknown distance band %1%2; give one of these names or its position:\n%3"));
}

Outcome<std::int16_t> find_zone_band(std::string_view text) {
    return find_band(
        text, zone_band_names, zone_band_by_name,
        QT_TRANSLATE_NOOP("TelvanaCalc",
                          "unknown time band %1%2; give one of these names or its position:\n%3"));
}

std::string far_band_lines() { return band_lines(far_band_names); }

std::string zone_band_lines() { return band_lines(zone_band_names); }

} // namespace telvana::rules
