#pragma once

// UTF-8 and UTF-16 without a toolkit, for the number rules' callers that hold UTF-8.

#include <string>
#include <string_view>

namespace telvana {

// Bytes that are not well-formed UTF-8 become U+FFFD, one for each maximal bad part.
std::u16string utf8_to_utf16(std::string_view text);

// An unpaired surrogate becomes U+FFFD.
std::string utf16_to_utf8(std::u16string_view text);

} // namespace telvana
