#include "engine/names.h"

#include <algorithm>
#include <cstdio>

namespace telvana {

const std::array<const char*, kFarBands> far_band_names = {
    "市内", "隣接～20km", "20～30km", "30～60km", "60～100km", "100～170km", "170km～",
};

const std::array<const char*, kZoneBands> zone_band_names = {"平日昼間", "土日夜間", "深夜"};

// " 001　KDD" holds an ideographic space (U+3000) between 001 and KDD.
const std::array<const char*, kCarriers> carrier_labels = {
    "     NTT",        "0088 日本テレコム", "0077 DDI",
    "0070 テレウェイ", "0081 東京電話",     " 001\u3000KDD",
};

namespace {

constexpr char32_t kInvalid = 0xFFFFFFFF;
constexpr std::size_t kStrangersShown = 4;

// The code points of UTF-8 text; kInvalid for each byte that begins no well-formed sequence.
std::u32string decode(std::string_view text) {
    std::u32string points;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80                   ? 1
                                   : lead >= 0xC2 && lead < 0xE0 ? 2
                                   : lead >= 0xE0 && lead < 0xF0 ? 3
                                   : lead >= 0xF0 && lead < 0xF5 ? 4
                                                                 : 0;
        char32_t point = length == 1   ? lead
                         : length == 2 ? lead & 0x1F
                         : length == 3 ? lead & 0x0F
                                       : lead & 0x07;
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            point = (point << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and points beyond U+10FFFF are no characters.
        valid = valid && !(length == 3 && point < 0x800) && !(length == 4 && point < 0x10000) &&
                !(point >= 0xD800 && point <= 0xDFFF) && point <= 0x10FFFF;
        points.push_back(valid ? point : kInvalid);
        i += valid ? length : 1;
    }
    return points;
}

// A band name's characters in one form: the look-alikes that input methods type for them taken
// as the same character.
std::u32string folded(std::string_view text) {
    std::u32string result;
    for (const char32_t point : decode(text)) {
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
        if (point < 0x80 || point == kInvalid || in_some_name(point) ||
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

std::string band_name_strangers(std::string_view text) {
    bool more = false;
    const std::u32string strangers = band_name_stranger_points(text, more);
    if (strangers.empty()) {
        return {};
    }
    std::string note = " (";
    for (std::size_t i = 0; i < strangers.size(); ++i) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(strangers[i]));
        note += (i == 0                               ? ""
                 : i + 1 == strangers.size() && !more ? " and "
                                                      : ", ") +
                std::string(code);
    }
    note += more ? " and more are" : strangers.size() == 1 ? " is" : " are";
    note += " in no band name)";
    return note;
}

} // namespace telvana
