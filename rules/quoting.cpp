/*
 * Writes a piece of text between double quotes for a message, walking it one decoded character at
 * a time and copying or escaping each until the text or the character limit ends. Characters are
 * counted as read, not as written, so the result can be longer than the limit.
 */
#include "rules/quoting.h"

#include "numbers/utf.h"

namespace telvana::rules::texts {

namespace {

// Writes exactly digits hex digits, highest first and zero-padded: 0x1b with 2 digits takes shift
// 4 for '1', then shift 0 for 'b'. Bits above that width are dropped.
void append_hex_escape(std::string& out, const char* prefix, unsigned value, int digits) {
    static const char kHex[] = "0123456789abcdef";
    out += prefix;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out += kHex[(value >> shift) & 0xF];
    }
}

} // namespace

std::string quote(std::string_view text) {
    std::string out = "\"";
    std::size_t shown = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        // Tested only while text remains, so exactly 80 characters get no ellipsis and the 81st
        // brings it.
        if (shown == kQuotedCharacters) {
            out += "…";
            break;
        }
        const Utf8Char got = utf8_char_at(text, at);
        const char32_t code = got.code;
        const std::size_t length = got.length;
        if (code == kNotUtf8) {
            // Each byte of a bad part escaped and counted on its own.
            append_hex_escape(out, "\\x", static_cast<unsigned char>(text[at]), 2);
            // Stepping a single byte lets decoding resume right behind it, so a valid character
            // that follows is still shown.
            at += 1;
        } else {
            if (code == '\r') {
                out += "\\r";
            } else if (code == '\n') {
                out += "\\n";
            } else if (code == '\t') {
                out += "\\t";
            } else if (code == '\\' || code == '"') {
                // Escaping the backslash keeps a typed "\x1b" apart from a real escape character,
                // which is written with one backslash.
                out += '\\';
                out += static_cast<char>(code);
            } else if (code < 0x20 || code == 0x7F) {
                append_hex_escape(out, "\\x", code, 2);
            } else if ((code >= 0x80 && code <= 0x9F) || (code >= 0x200B && code <= 0x200F) ||
                       (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) ||
                       code == 0xFEFF) {
                // C1 controls (CSI among them), and characters that do not show: zero-width
                // ones, direction controls, the byte-order mark.
                append_hex_escape(out, "\\u", code, 4);
            } else {
                out.append(text.substr(at, length));
            }
            at += length;
        }
        ++shown;
    }
    return out + "\"";
}

std::string without_last_newline(std::string text) {
    // Removes one line feed at most: "a\n\n" becomes "a\n".
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

} // namespace telvana::rules::texts
