#include "numbers/number_text.h"

#include "numbers/c_double.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#if __has_include(<charconv>)
#include <charconv> // defines __cpp_lib_to_chars where it converts doubles too
#endif

namespace telvana {

namespace {

constexpr char16_t kIdeographicSpace = 0x3000;
constexpr char16_t kFullWidthFirst = 0xFF01; // ！, full-width form of '!'
constexpr char16_t kFullWidthLast = 0xFF5E;  // ～, full-width form of '~'
constexpr char16_t kFullWidthOffset = 0xFF01 - 0x21;
constexpr char16_t kMinusSign = 0x2212;
constexpr char16_t kNoBreakSpace = 0x00A0;
constexpr char16_t kNarrowNoBreakSpace = 0x202F;

// Exponents beyond this make every mantissa of a text's length infinite or zero.
constexpr long long kExponentCap = 1'000'000'000;

// White space as the windows' toolkit counts it: the ASCII controls tab to carriage return, the
// space, NEL, and Unicode's space, line and paragraph separators.
bool is_space(char16_t ch) {
    return ch == 0x20 || (ch >= 0x09 && ch <= 0x0D) || ch == 0x85 || ch == kNoBreakSpace ||
           ch == 0x1680 || (ch >= 0x2000 && ch <= 0x200A) || ch == 0x2028 || ch == 0x2029 ||
           ch == kNarrowNoBreakSpace || ch == 0x205F || ch == kIdeographicSpace;
}

bool is_ascii_digit(char16_t ch) { return ch >= u'0' && ch <= u'9'; }

char16_t ascii_upper(char16_t ch) { return ch >= u'a' && ch <= u'z' ? ch - (u'a' - u'A') : ch; }

// Whether text continues at `at` with symbol, ASCII letters compared without case.
bool symbol_at(std::u16string_view text, std::size_t at, std::u16string_view symbol,
               bool any_case = false) {
    if (symbol.empty() || text.size() - at < symbol.size()) {
        return false;
    }
    for (std::size_t i = 0; i < symbol.size(); ++i) {
        const char16_t a = text[at + i];
        const char16_t b = symbol[i];
        if (a != b && !(any_case && ascii_upper(a) == ascii_upper(b))) {
            return false;
        }
    }
    return true;
}

// digits × 10^exponent as the nearest double (ties to even): digits are ASCII, at least one.
// Beyond the range of a double the value is infinite, below its smallest step zero.
double decimal_value(std::string digits, long long exponent, bool negative) {
    const std::size_t first = digits.find_first_not_of('0');
    double value = 0;
    if (first != std::string::npos) {
        digits.erase(0, first);
        const long long magnitude = static_cast<long long>(digits.size()) + exponent;
        std::string text = digits + 'e' + std::to_string(exponent);
#if defined(__cpp_lib_to_chars)
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        (void)end;
        if (error == std::errc::result_out_of_range) {
            value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        }
#else
        // Only digits, 'e' and a minus: read alike in every C locale.
        value = std::strtod(text.c_str(), nullptr);
        (void)magnitude;
#endif
    }
    return negative ? -value : value;
}

// The number that `text` (folded and trimmed) spells in the locale, or nothing; out of range the
// value is infinite or zero and `nonzero` tells which digits were given.
struct Spelled {
    double value;
    bool nonzero;
};

// A cursor over the text of a number, reading its parts with the locale's symbols.
class Spelling {
public:
    explicit Spelling(std::u16string_view text, const NumberSymbols& symbols)
        : text_(text), symbols_(symbols),
          space_groups_(symbols.group_separator == std::u16string(1, kNoBreakSpace) ||
                        symbols.group_separator == std::u16string(1, kNarrowNoBreakSpace)) {}

    bool at_end() const { return at_ == text_.size(); }

    // A sign, the locale's or ASCII's (or U+2212 for minus), if one stands here: true when minus.
    bool sign() {
        if (symbol_at(text_, at_, symbols_.minus_sign)) {
            at_ += symbols_.minus_sign.size();
            return true;
        }
        if (at_ < text_.size() && (text_[at_] == u'-' || text_[at_] == kMinusSign)) {
            ++at_;
            return true;
        }
        if (symbol_at(text_, at_, symbols_.plus_sign)) {
            at_ += symbols_.plus_sign.size();
        } else if (at_ < text_.size() && text_[at_] == u'+') {
            ++at_;
        }
        return false;
    }

    // The mantissa: digits, group separators before the decimal point, the point at most once.
    // False when it has no digit or its groups are not the locale's.
    bool mantissa(std::string& digits, long long& fraction_digits) {
        bool point = false;
        std::vector<int> groups; // digits between group separators, the most significant first
        int since_group = 0;     // digits of the integer part since the last group separator
        for (;;) {
            if (const int digit = digit_here(); digit >= 0) {
                digits += static_cast<char>('0' + digit);
                if (point) {
                    ++fraction_digits;
                } else {
                    ++since_group;
                }
                ++at_;
            } else if (!point && symbol_at(text_, at_, symbols_.decimal_point)) {
                point = true;
                at_ += symbols_.decimal_point.size();
            } else if (const std::size_t group = point ? 0 : group_here(); group > 0) {
                groups.push_back(since_group);
                since_group = 0;
                at_ += group;
            } else {
                break;
            }
        }
        if (!groups.empty()) {
            groups.push_back(since_group);
        }
        return !digits.empty() && groups_fit(groups);
    }

    // The exponent after its mark, if a mark stands here (0 when none); false when the mark has
    // no digits after it.
    bool exponent(long long& exponent) {
        const std::size_t mark = exponent_mark();
        if (mark == 0) {
            return true;
        }
        at_ += mark;
        const bool negative = sign();
        bool any = false;
        for (int digit = digit_here(); digit >= 0; digit = digit_here()) {
            any = true;
            if (exponent < kExponentCap) {
                exponent = exponent * 10 + digit;
            }
            ++at_;
        }
        exponent = negative ? -exponent : exponent;
        return any;
    }

private:
    int digit_here() const {
        if (at_ >= text_.size()) {
            return -1;
        }
        const char16_t ch = text_[at_];
        if (is_ascii_digit(ch)) {
            return ch - u'0';
        }
        if (ch >= symbols_.zero_digit && ch <= symbols_.zero_digit + 9) {
            return ch - symbols_.zero_digit;
        }
        return -1;
    }

    std::size_t group_here() const {
        if (symbol_at(text_, at_, symbols_.group_separator)) {
            return symbols_.group_separator.size();
        }
        return space_groups_ && at_ < text_.size() && text_[at_] == u' ' ? 1 : 0;
    }

    std::size_t exponent_mark() const {
        if (at_ < text_.size() && (text_[at_] == u'E' || text_[at_] == u'e')) {
            return 1;
        }
        return symbol_at(text_, at_, symbols_.exponential, true) ? symbols_.exponential.size() : 0;
    }

    // Groups as the locale writes them: the most significant of group_minimum to group_higher +
    // group_minimum - 1 digits, the ones after it of group_higher, the last of group_least.
    bool groups_fit(const std::vector<int>& groups) const {
        if (groups.empty()) {
            return true;
        }
        const int top = groups.front();
        if (top < symbols_.group_minimum ||
            top > symbols_.group_higher + symbols_.group_minimum - 1 ||
            groups.back() != symbols_.group_least) {
            return false;
        }
        for (std::size_t i = 1; i + 1 < groups.size(); ++i) {
            if (groups[i] != symbols_.group_higher) {
                return false;
            }
        }
        return true;
    }

    std::u16string_view text_;
    const NumberSymbols& symbols_;
    bool space_groups_;
    std::size_t at_ = 0;
};

std::optional<Spelled> spelled_number(std::u16string_view text, const NumberSymbols& symbols) {
    Spelling spelling(text, symbols);
    const bool negative = spelling.sign();
    std::string digits;
    long long fraction_digits = 0;
    long long exponent = 0;
    if (!spelling.mantissa(digits, fraction_digits) || !spelling.exponent(exponent) ||
        !spelling.at_end()) {
        return std::nullopt;
    }
    const bool nonzero = digits.find_first_not_of('0') != std::string::npos;
    return Spelled{decimal_value(std::move(digits), exponent - fraction_digits, negative), nonzero};
}

double round_half_even(double value) {
    const double down = std::floor(value);
    const double rest = value - down;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0.0)) {
        return down + 1.0;
    }
    return down;
}

int radix_digit(char16_t ch) {
    if (ch >= u'0' && ch <= u'9') {
        return ch - u'0';
    }
    if (ch >= u'A' && ch <= u'F') {
        return ch - u'A' + 10;
    }
    if (ch >= u'a' && ch <= u'f') {
        return ch - u'a' + 10;
    }
    return -1;
}

// The digits in the radix from the start of the text, up to the first that is not one.
double radix_digits(std::u16string_view digits, int radix) {
    double value = 0;
    for (const char16_t ch : digits) {
        const int digit = radix_digit(ch);
        if (digit < 0 || digit >= radix) {
            break;
        }
        value = value * radix + digit;
    }
    return value;
}

} // namespace

NumberSymbols c_number_symbols() { return NumberSymbols{}; }

std::u16string fold_full_width(std::u16string_view text) {
    std::u16string folded(text);
    for (char16_t& ch : folded) {
        if (ch == kIdeographicSpace) {
            ch = u' ';
        } else if (ch >= kFullWidthFirst && ch <= kFullWidthLast) {
            ch = static_cast<char16_t>(ch - kFullWidthOffset);
        }
    }
    return folded;
}

std::optional<double> read_number(std::u16string_view text, const NumberSymbols& symbols) {
    const std::u16string folded = fold_full_width(text);
    std::u16string_view trimmed(folded);
    while (!trimmed.empty() && is_space(trimmed.front())) {
        trimmed.remove_prefix(1);
    }
    while (!trimmed.empty() && is_space(trimmed.back())) {
        trimmed.remove_suffix(1);
    }
    const std::optional<Spelled> number = spelled_number(trimmed, symbols);
    if (!number || !std::isfinite(number->value) || (number->value == 0 && number->nonzero)) {
        return std::nullopt;
    }
    return number->value;
}

std::optional<float> read_single(std::u16string_view text, const NumberSymbols& symbols) {
    const std::optional<double> value = read_number(text, symbols);
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(*value);
}

void append_c_number(std::string& out, double value, int digits) {
    if (value == 0) {
        out += '0'; // never "-0"
        return;
    }
    char buffer[64];
    const std::size_t length =
        write_c_double(buffer, sizeof buffer, value, CDoubleForm::General, digits);
    for (std::size_t at = 0; at < length; ++at) {
        out += buffer[at] == 'e' ? 'E' : buffer[at];
    }
}

std::u16string write_number(double value, int digits, const NumberSymbols& symbols) {
    std::string ascii;
    append_c_number(ascii, value, digits);
    std::u16string text;
    text.reserve(ascii.size());
    for (const char ch : ascii) {
        if (ch == '.') {
            text += symbols.decimal_point;
        } else {
            text += static_cast<char16_t>(ch);
        }
    }
    return text;
}

std::u16string seconds_text(double minutes, int decimals, const NumberSymbols& symbols) {
    const double scale = std::pow(10.0, decimals);
    const double units = minutes * 60 * scale;
    const double nearest = std::round(units);
    const double rounded = std::fabs(units - nearest) < 1e-6 ? nearest : std::floor(units);
    if (std::fabs(rounded) >= 1e15) {
        return write_number(std::round(minutes * 60), 15, symbols);
    }
    // Fixed decimals of a whole number of units below 1E+15: exact in a double, written digit by
    // digit so that no C library's locale takes part.
    const bool negative = rounded < 0;
    std::string digits = std::to_string(static_cast<long long>(std::fabs(rounded)));
    if (digits.size() <= static_cast<std::size_t>(decimals)) {
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    }
    std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    std::string fraction = digits.substr(whole.size());
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    std::u16string text;
    if (negative && (whole != "0" || !fraction.empty())) {
        text += u'-';
    }
    text.append(whole.begin(), whole.end());
    if (!fraction.empty()) {
        text += symbols.decimal_point;
        text.append(fraction.begin(), fraction.end());
    }
    return text;
}

int seconds_decimals(double start, double last, const NumberSymbols& symbols) {
    for (int decimals = 3; decimals <= 9; ++decimals) {
        if (seconds_text(start, decimals, symbols) != seconds_text(last, decimals, symbols)) {
            return decimals;
        }
    }
    return 3; // a single call length
}

std::optional<std::int16_t> store_id(double value) {
    const double id = round_half_even(value);
    if (!(id >= std::numeric_limits<std::int16_t>::min() &&
          id <= std::numeric_limits<std::int16_t>::max())) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(id);
}

double leading_number(std::u16string_view text) {
    std::u16string number;
    number.reserve(text.size());
    for (const char16_t ch : text) {
        if (ch != u' ' && ch != u'\t' && ch != u'\n') {
            number += ch;
        }
    }
    const auto prefix = [&number](char16_t letter) {
        return number.size() >= 2 && number[0] == u'&' && ascii_upper(number[1]) == letter;
    };
    if (prefix(u'H')) {
        return radix_digits(std::u16string_view(number).substr(2), 16);
    }
    if (prefix(u'O')) {
        return radix_digits(std::u16string_view(number).substr(2), 8);
    }

    // [sign] digits [. digits] [E [sign] digits], at least one digit before the exponent.
    const auto at = [&number](std::size_t i) { return i < number.size() ? number[i] : u'\0'; };
    std::size_t end = 0;
    bool negative = false;
    if (at(end) == u'+' || at(end) == u'-') {
        negative = at(end) == u'-';
        ++end;
    }
    std::string digits;
    long long fraction_digits = 0;
    for (; is_ascii_digit(at(end)); ++end) {
        digits += static_cast<char>(at(end));
    }
    if (at(end) == u'.') {
        for (++end; is_ascii_digit(at(end)); ++end) {
            digits += static_cast<char>(at(end));
            ++fraction_digits;
        }
    }
    if (digits.empty()) {
        return 0;
    }
    long long exponent = 0;
    if (at(end) == u'E' || at(end) == u'e') {
        std::size_t next = end + 1;
        const bool exponent_negative = at(next) == u'-';
        if (at(next) == u'+' || at(next) == u'-') {
            ++next;
        }
        for (; is_ascii_digit(at(next)); ++next) {
            if (exponent < kExponentCap) {
                exponent = exponent * 10 + (at(next) - u'0');
            }
        }
        if (exponent_negative) {
            exponent = -exponent;
        }
    }
    // Overflow gives an infinity and underflow 0, which is what the id needs.
    return decimal_value(std::move(digits), exponent - fraction_digits, negative);
}

} // namespace telvana
