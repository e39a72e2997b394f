#include "numbers/c_double.h"

#if __has_include(<charconv>)
#include <charconv> // defines __cpp_lib_to_chars where it converts doubles too
#endif

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace telvana {

// TELVANA_C_DOUBLE_FALLBACK: the C library's way where the standard library has to_chars too, so
// that the tests can hold it against to_chars.
#if defined(__cpp_lib_to_chars) && !defined(TELVANA_C_DOUBLE_FALLBACK)

CDoubleRead read_c_double(std::string_view text, double& value) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return {static_cast<std::size_t>(ptr - text.data()), ec};
}

std::size_t write_c_double(char* buffer, std::size_t size, double value, CDoubleForm form,
                           int precision) {
    const auto result =
        form == CDoubleForm::Shortest
            ? std::to_chars(buffer, buffer + size, value)
            : std::to_chars(buffer, buffer + size, value,
                            form == CDoubleForm::General ? std::chars_format::general
                                                         : std::chars_format::fixed,
                            precision);
    return result.ec == std::errc() ? static_cast<std::size_t>(result.ptr - buffer) : 0;
}

#else

namespace {

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

bool word_at(std::string_view text, std::size_t at, std::string_view word) {
    if (text.size() - at < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char ch = text[at + i];
        if ((ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch) != word[i]) {
            return false;
        }
    }
    return true;
}

std::size_t copy_out(char* buffer, std::size_t size, const std::string& text) {
    if (text.size() > size) {
        return 0;
    }
    std::memcpy(buffer, text.data(), text.size());
    return text.size();
}

std::string printed(const char* format, int precision, double value) {
    char buffer[400];
    const int length = std::snprintf(buffer, sizeof buffer, format, precision, value);
    return length > 0 && static_cast<std::size_t>(length) < sizeof buffer
               ? std::string(buffer, static_cast<std::size_t>(length))
               : std::string();
}

// The shortest digits that read back as value, and its decimal exponent: value = 0.d1d2… ×
// 10^point; then the fixed or the scientific form, whichever is shorter (fixed on a tie), as
// to_chars writes them.
std::string shortest(double value) {
    if (value == 0) {
        return std::signbit(value) ? "-0" : "0";
    }
    std::string scientific;
    for (int precision = 0; precision <= 16; ++precision) {
        scientific = printed("%.*e", precision, value);
        if (std::strtod(scientific.c_str(), nullptr) == value) {
            break;
        }
    }
    const bool negative = scientific[0] == '-';
    const std::size_t e = scientific.find('e');
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
        if (is_digit(scientific[i])) {
            digits += scientific[i];
        }
    }
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    // Scientific: d[.ddd]e±XX.
    std::string sci = digits.substr(0, 1);
    if (digits.size() > 1) {
        sci += '.' + digits.substr(1);
    }
    const int magnitude = exponent < 0 ? -exponent : exponent;
    sci += std::string(exponent < 0 ? "e-" : "e+") + (magnitude < 10 ? "0" : "") +
           std::to_string(magnitude);
    // Fixed: the digits with the point placed, zeros filled in.
    std::string fixed;
    const int count = static_cast<int>(digits.size());
    if (exponent >= count - 1) {
        // A whole number: to_chars writes its exact digits (17362131730917390336, not …90000).
        fixed = printed("%.*f", 0, std::fabs(value));
    } else if (exponent >= 0) {
        fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + '.' +
                digits.substr(static_cast<std::size_t>(exponent + 1));
    } else {
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    const std::string& chosen = fixed.size() <= sci.size() ? fixed : sci;
    return negative ? '-' + chosen : chosen;
}

} // namespace

CDoubleRead read_c_double(std::string_view text, double& value) {
    // The longest prefix in from_chars' general form: [-] (inf | infinity | nan | digits [. digits]
    // | . digits) [e [sign] digits].
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    at += negative ? 1 : 0;
    if (word_at(text, at, "infinity") || word_at(text, at, "inf")) {
        at += word_at(text, at, "infinity") ? 8 : 3;
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return {at, std::errc()};
    }
    if (word_at(text, at, "nan")) {
        value = negative ? -NAN : NAN;
        return {at + 3, std::errc()};
    }
    bool digits = false;
    bool nonzero = false;
    for (; at < text.size() && is_digit(text[at]); ++at) {
        digits = true;
        nonzero = nonzero || text[at] != '0';
    }
    if (at < text.size() && text[at] == '.') {
        std::size_t next = at + 1;
        bool fraction = false;
        for (; next < text.size() && is_digit(text[next]); ++next) {
            fraction = true;
            nonzero = nonzero || text[next] != '0';
        }
        if (digits || fraction) {
            at = next;
            digits = true;
        }
    }
    if (!digits) {
        return {0, std::errc::invalid_argument};
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t next = at + 1;
        if (next < text.size() && (text[next] == '+' || text[next] == '-')) {
            ++next;
        }
        if (next < text.size() && is_digit(text[next])) {
            while (next < text.size() && is_digit(text[next])) {
                ++next;
            }
            at = next;
        }
    }
    const std::string number(text.substr(0, at));
    const double read = std::strtod(number.c_str(), nullptr);
    if (std::isinf(read) || (read == 0 && nonzero)) {
        return {at, std::errc::result_out_of_range};
    }
    value = read;
    return {at, std::errc()};
}

std::size_t write_c_double(char* buffer, std::size_t size, double value, CDoubleForm form,
                           int precision) {
    if (std::isnan(value) || std::isinf(value)) {
        return copy_out(buffer, size,
                        std::string(std::signbit(value) ? "-" : "") +
                            (std::isnan(value) ? "nan" : "inf"));
    }
    switch (form) {
    case CDoubleForm::Shortest:
        return copy_out(buffer, size, shortest(value));
    case CDoubleForm::General:
        return copy_out(buffer, size, printed("%.*g", precision, value));
    case CDoubleForm::Fixed:
        return copy_out(buffer, size, printed("%.*f", precision, value));
    }
    return 0;
}

#endif

} // namespace telvana
