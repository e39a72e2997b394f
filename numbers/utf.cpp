/*
 * Converts text between UTF-8, UTF-16 and UTF-32 around a single decoder. utf8_char_at judges the
 * bytes at one position; the validity check, the tail test and both conversions from UTF-8 take
 * their answer from it, so they agree on what is well formed. Their loops step by the length it
 * returns, which is at least 1, so they end on any input. No state is kept between calls.
 */
#include "numbers/utf.h"

namespace telvana {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Above U+FFFF the code is split into a surrogate pair: U+1F600 less 0x10000 is 0xF600, giving
// D83D and DE00.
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

Utf8Char utf8_char_at(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return {lead, 1, false};
    }
    std::size_t length = 0;
    char32_t code = 0;
    unsigned char low = 0x80;  // the second byte's range, which rules out overlong forms,
    unsigned char high = 0xBF; // surrogates and what lies beyond U+10FFFF
    // C0 and C1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {kNotUtf8, 1, false};
    }
    for (std::size_t used = 1; used < length; ++used) {
        // The bytes so far all passed, so only the end of the text stands in the way.
        if (at + used >= text.size()) {
            return {kNotUtf8, used, true};
        }
        const auto next = static_cast<unsigned char>(text[at + used]);
        // The offending byte is not counted, so the caller decodes it afresh: E2 82 41 gives a bad
        // part of 2 bytes, then the letter A.
        if (next < (used == 1 ? low : 0x80) || next > (used == 1 ? high : 0xBF)) {
            return {kNotUtf8, used, false};
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (next & 0x3F);
    }
    return {code, length, false};
}

std::size_t utf8_unfinished_tail(std::string_view text) {
    // Three bytes back are enough, as the longest character has four and an unfinished one lacks
    // at least one.
    for (std::size_t k = 1; k <= 3 && k <= text.size(); ++k) {
        const std::size_t at = text.size() - k;
        const auto byte = static_cast<unsigned char>(text[at]);
        if ((byte & 0xC0) == 0x80) {
            continue; // a continuation byte: its lead stands before it
        }
        return utf8_char_at(text, at).cut_short ? k : 0;
    }
    return 0;
}

bool valid_utf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char got = utf8_char_at(text, at);
        if (got.code == kNotUtf8) {
            return false;
        }
        at += got.length;
    }
    return true;
}

std::u32string utf8_to_utf32(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char got = utf8_char_at(text, at);
        out += got.code;
        at += got.length;
    }
    return out;
}

std::u16string utf8_to_utf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char got = utf8_char_at(text, at);
        // The replacement must come first, since append_utf16 would split kNotUtf8 into a pair.
        append_utf16(out, got.code == kNotUtf8 ? kReplacement : got.code);
        at += got.length;
    }
    return out;
}

void append_utf8(std::string& out, char32_t code) {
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

std::string utf16_to_utf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        if (code >= 0xD800 && code <= 0xDFFF) {
            const bool paired = code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                                text[i + 1] <= 0xDFFF;
            // The increment consumes the low half, so the loop does not meet it again as unpaired.
            code = paired ? 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00) : kReplacement;
        }
        append_utf8(out, code);
    }
    return out;
}

} // namespace telvana
