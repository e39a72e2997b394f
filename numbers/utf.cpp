/*
 * Converts text between UTF-8 and UTF-16 in one pass each way, without failing: malformed input
 * turns into U+FFFD and reading goes on. Decoding gathers a code point from its bytes and hands it
 * to a helper that splits it into surrogates where needed. Encoding joins surrogate pairs first,
 * then picks one to four bytes by the size of the code point.
 */
#include "numbers/utf.h"

namespace telvana {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Above U+FFFF the 20 bits left after subtracting 0x10000 are split in half: U+1F600 leaves
// 0xF600, giving 0xD83D and 0xDE00.
void append_utf16(std::u16string& out, char32_t code) {
    if (code >= 0x10000) {
        code -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (code >> 10));
        out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
        out += static_cast<char16_t>(code);
    }
}

} // namespace

std::u16string utf8_to_utf16(std::string_view text) {
    std::u16string out;
    // Enough for any input, as no sequence yields more UTF-16 units than it has bytes.
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            out += static_cast<char16_t>(lead);
            ++at;
            continue;
        }
        // Stays 0 for a byte that cannot lead a sequence, which is then replaced alone.
        std::size_t length = 0;
        char32_t code = 0;
        char32_t low = 0x80;  // the second byte's range, which rules out overlong forms and
        char32_t high = 0xBF; // surrogates
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, code = lead & 0x0F;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, code = lead & 0x07;
            low = lead == 0xF0 ? 0x90 : 0x80;
            // After 0xF4 a second byte above 0x8F would pass U+10FFFF, the last code point.
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        std::size_t used = 1;
        bool whole = length > 0;
        for (; whole && used < length; ++used) {
            if (at + used >= text.size()) {
                whole = false;
                break;
            }
            const auto next = static_cast<unsigned char>(text[at + used]);
            if (next < (used == 1 ? low : 0x80) || next > (used == 1 ? high : 0xBF)) {
                whole = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        append_utf16(out, whole ? code : kReplacement);
        // A rejected byte is not counted in used, so it is read again as a lead: E3 81 41 gives
        // U+FFFD, then "A".
        at += used;
    }
    return out;
}

std::string utf16_to_utf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        if (code >= 0xD800 && code <= 0xDFFF) {
            const bool paired = code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                                text[i + 1] <= 0xDFFF;
            // The increment takes the low half too, so the loop does not meet it again as
            // unpaired.
            code = paired ? 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00) : kReplacement;
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

} // namespace telvana
