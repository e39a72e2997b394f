#include "rules/line_breaking.h"

#include "engine/names.h"
#include "engine/plan.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace telvana::rules {

namespace {

struct Character {
    std::size_t at;     // its first byte
    std::size_t length; // its bytes
    char32_t code;
};

// The UTF-8 text's characters; a byte that begins none is a character of its own.
std::vector<Character> characters_of(std::string_view text) {
    std::vector<Character> out;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = lead < 0x80    ? 1
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC0 ? 2
                                            : 1;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            if (at + k >= text.size() ||
                (static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) {
                length = 1;
                code = lead;
                break;
            }
            code = (code << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
        }
        out.push_back({at, length, code});
        at += length;
    }
    return out;
}

// East Asian Wide and Fullwidth ranges, enough for Japanese, Chinese and Korean text.
bool is_wide(char32_t code) {
    struct Range {
        char32_t first, last;
    };
    static constexpr Range kWide[] = {
        {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF}, {0x3400, 0x4DBF},
        {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},
        {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6}, {0x1F300, 0x1F64F},
        {0x1F900, 0x1F9FF}, {0x20000, 0x3FFFD},
    };
    return std::any_of(std::begin(kWide), std::end(kWide),
                       [code](const Range& r) { return code >= r.first && code <= r.last; });
}

// Characters that begin no line: closing brackets, punctuation, small kana, the prolonged sound
// mark, the iteration marks.
bool begins_no_line(char32_t code) {
    static constexpr std::u32string_view kNoStart =
        U"、。，．・：；？！）」』】〕〉》］｝ー～ゝゞヽヾ々ぁぃぅぇぉっゃゅょゎァィゥェォッャュョ"
        U"ヮヵヶ％";
    return kNoStart.find(code) != std::u32string_view::npos;
}

// Characters that end no line: opening brackets.
bool ends_no_line(char32_t code) {
    static constexpr std::u32string_view kNoEnd = U"（「『【〔〈《［｛";
    return kNoEnd.find(code) != std::u32string_view::npos;
}

// The names that a line never breaks inside, as they stand in the texts.
const std::vector<std::string>& unbroken_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        const auto add = [&out](std::string_view name) {
            while (!name.empty() && name.front() == ' ') {
                name.remove_prefix(1);
            }
            while (!name.empty() && name.back() == ' ') {
                name.remove_suffix(1);
            }
            if (!name.empty()) {
                out.emplace_back(name);
            }
        };
        std::for_each(carrier_labels.begin(), carrier_labels.end(), add);
        // A group named after another and a plan family ("0077第二電電 だんぜん年割") may break
        // between the two, as between a plan and its group.
        for (const char* group : plan_group_names) {
            const std::string_view name(group);
            const auto of_carrier = std::find_if(
                plan_group_names.begin(), plan_group_names.end(), [name](const char* other) {
                    const std::string_view prefix(other);
                    return prefix.size() + 1 < name.size() &&
                           name.substr(0, prefix.size()) == prefix && name[prefix.size()] == ' ';
                });
            if (of_carrier == plan_group_names.end()) {
                add(name);
            } else {
                add(name.substr(std::string_view(*of_carrier).size() + 1));
            }
        }
        std::for_each(far_band_names.begin(), far_band_names.end(), add);
        std::for_each(zone_band_names.begin(), zone_band_names.end(), add);
        for (const PlanEntry& plan : plan_catalog) {
            add(plan.name);
        }
        return out;
    }();
    return names;
}

// For each character, whether a line may break before it.
std::vector<bool> break_opportunities(std::string_view text, const std::vector<Character>& chars) {
    std::vector<bool> inside(text.size() + 1, false); // bytes inside a name, its first excluded
    for (const std::string& name : unbroken_names()) {
        for (std::size_t at = text.find(name); at != std::string_view::npos;
             at = text.find(name, at + 1)) {
            std::fill(inside.begin() + static_cast<std::ptrdiff_t>(at + 1),
                      inside.begin() + static_cast<std::ptrdiff_t>(at + name.size()), true);
        }
    }
    std::vector<bool> may(chars.size(), false);
    for (std::size_t i = 1; i < chars.size(); ++i) {
        const char32_t before = chars[i - 1].code;
        const char32_t here = chars[i].code;
        if (inside[chars[i].at] || before == U' ') {
            continue;
        }
        may[i] = here == U' ' || (is_wide(before) && is_wide(here) && !begins_no_line(here) &&
                                  !ends_no_line(before));
    }
    return may;
}

} // namespace

int display_width(std::string_view text) {
    int width = 0;
    for (const Character& c : characters_of(text)) {
        width += is_wide(c.code) ? 2 : 1;
    }
    return width;
}

std::vector<std::string> wrapped_lines(std::string_view text, int room) {
    const std::vector<Character> chars = characters_of(text);
    const std::vector<bool> may = break_opportunities(text, chars);
    // Pieces from one opportunity to the next; a piece after a blank begins with it.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 1; i <= chars.size(); ++i) {
        if (i == chars.size() || may[i]) {
            const std::size_t end = i == chars.size() ? text.size() : chars[i].at;
            pieces.push_back(text.substr(start, end - start));
            start = end;
        }
    }
    std::vector<std::string> lines(1);
    int width = 0;
    for (std::string_view piece : pieces) {
        const int piece_width = display_width(piece);
        if (width > 0 && width + piece_width > room) {
            lines.emplace_back();
            width = 0;
        }
        if (width == 0) {
            const std::size_t blanks = std::min(piece.find_first_not_of(' '), piece.size());
            piece.remove_prefix(blanks);
            lines.back() += piece;
            width = display_width(piece);
        } else {
            lines.back() += piece;
            width += piece_width;
        }
    }
    return lines;
}

} // namespace telvana::rules
