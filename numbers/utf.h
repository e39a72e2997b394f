#pragma once

// UTF-8 and UTF-16 without a toolkit: the one UTF-8 decoder of the program's own code, for the
// number rules' callers that hold UTF-8, the band names, the quoting of outside text, a log's
// encoding and a terminal's.

#include <cstddef>
#include <string>
#include <string_view>

namespace telvana {

// The code of bytes that are not well-formed UTF-8.
inline constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

// The character that text[at] begins (at < text.size()).
struct Utf8Char {
    char32_t code;          // kNotUtf8 when no well-formed character begins there
    std::size_t length;     // its bytes; for kNotUtf8 the maximal bad part (at least 1 byte): the
                            // lead and the continuation bytes that could still have followed it
    bool cut_short = false; // kNotUtf8 only because the text ends before the character does
};
Utf8Char utf8_char_at(std::string_view text, std::size_t at);

// How many bytes at the end of text (0 to 3) begin a character that bytes still to come may
// complete.
std::size_t utf8_unfinished_tail(std::string_view text);

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates,
// nothing above U+10FFFF.
bool valid_utf8(std::string_view text);

// The code points of text; each maximal bad part gives one kNotUtf8.
std::u32string utf8_to_utf32(std::string_view text);

// Bytes that are not well-formed UTF-8 become U+FFFD, one for each maximal bad part.
std::u16string utf8_to_utf16(std::string_view text);

// An unpaired surrogate becomes U+FFFD.
std::string utf16_to_utf8(std::u16string_view text);

// One code point (not a surrogate, at most U+10FFFF) appended as UTF-8.
void append_utf8(std::string& out, char32_t code);

} // namespace telvana
