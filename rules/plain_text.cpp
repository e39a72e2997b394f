#include "rules/plain_text.h"
#include "rules/wording.h"

#include "numbers/c_double.h"
#include "numbers/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace telvana::rules::texts {

namespace {

// The text without one leading '+', which from_chars does not take; "+-3" stays as it is.
std::string_view without_plus(std::string_view text) {
    if (text.size() >= 2 && text[0] == '+' && text[1] != '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    return text;
}

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

// The decimal order of magnitude of a number text that from_chars found out of range: where its
// first non-zero digit stands, plus the exponent (saturated).
long long order_of(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') {
        ++at;
    }
    long long order = 0;
    bool found = false;
    for (; at < text.size() && is_digit(text[at]); ++at) {
        if (found) {
            ++order;
        } else if (text[at] != '0') {
            found = true;
        }
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        for (long long place = -1; at < text.size() && is_digit(text[at]); ++at, --place) {
            if (!found && text[at] != '0') {
                found = true;
                order = place;
            }
        }
    }
    long long exponent = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        const bool negative = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
            ++at;
        }
        for (; at < text.size() && is_digit(text[at]); ++at) {
            exponent = std::min(exponent * 10 + (text[at] - '0'), 1'000'000'000LL);
        }
        exponent = negative ? -exponent : exponent;
    }
    return order + exponent;
}

// Plain decimals of at most 15 digits without exponent ("0", "12.5", "-3"), the common case, read
// without from_chars: the digits as a whole number and one division by a power of ten are both
// exact operations on exact operands, so the result is the correctly rounded value, as
// from_chars gives it.
bool read_short_decimal(std::string_view text, double& value) {
    static constexpr double kPowers[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    at += negative ? 1 : 0;
    std::int64_t digits = 0;
    int count = 0;
    int fraction = -1; // digits after the point, once there is one
    for (; at < text.size(); ++at) {
        const char ch = text[at];
        if (is_digit(ch)) {
            if (++count > 15) {
                return false;
            }
            digits = digits * 10 + (ch - '0');
            fraction += fraction >= 0 ? 1 : 0;
        } else if (ch == '.' && fraction < 0) {
            fraction = 0;
        } else {
            return false;
        }
    }
    if (count == 0) {
        return false;
    }
    value = static_cast<double>(digits);
    if (fraction > 0) {
        value /= kPowers[fraction];
    }
    value = negative ? -value : value;
    return true;
}

} // namespace

bool read_plain_number(std::string_view text, double& value) {
    text = without_plus(text);
    if (read_short_decimal(text, value)) {
        return true;
    }
    double read = 0;
    const CDoubleRead got = read_c_double(text, read);
    if (got.error != std::errc() || got.used != text.size() || !std::isfinite(read)) {
        return false;
    }
    value = read;
    return true;
}

std::optional<double> read_plain_number(std::string_view text) {
    double value = 0;
    if (!read_plain_number(text, value)) {
        return std::nullopt;
    }
    return value;
}

NumberFault plain_number_fault(std::string_view text) {
    text = without_plus(text);
    double value = 0;
    const CDoubleRead got = read_c_double(text, value);
    if (got.used != text.size() || got.error == std::errc::invalid_argument) {
        return NumberFault::NotANumber;
    }
    if (got.error == std::errc::result_out_of_range) {
        return order_of(text) >= 0 ? NumberFault::TooLarge : NumberFault::TooSmall;
    }
    return std::isfinite(value) ? NumberFault::None : NumberFault::NotFinite;
}

std::string number_fault_text(NumberFault fault) {
    switch (fault) {
    case NumberFault::None:
        break;
    case NumberFault::NotANumber:
        return say(QT_TRANSLATE_NOOP("TelvanaCalc", "is not a number"));
    case NumberFault::NotFinite:
        return say(QT_TRANSLATE_NOOP("TelvanaCalc", "is not a finite number"));
    case NumberFault::TooLarge:
        return say(
            QT_TRANSLATE_NOOP("TelvanaCalc", "is too large for a double (beyond 1.8e308 in size)"));
    case NumberFault::TooSmall:
        return say(QT_TRANSLATE_NOOP("TelvanaCalc",
                                     "is too close to 0 for a double (below 4.9e-324 in size)"));
    }
    return say(QT_TRANSLATE_NOOP("TelvanaCalc", "is a number"));
}

std::string number_fault_text(NumberFault fault, const std::string& hint) {
    std::string text = number_fault_text(fault);
    if (fault == NumberFault::NotANumber) {
        text += hint;
    }
    return text;
}

std::string shortest_text(double value) {
    std::string out;
    append_shortest(out, value);
    return out;
}

void append_shortest(std::string& out, double value) {
    // Enough for the longest shortest form, "-2.2250738585072014e-308".
    char buffer[std::numeric_limits<double>::max_digits10 + 16];
    // By length: the iterator form of append takes a far slower path.
    out.append(buffer, write_c_double(buffer, sizeof buffer, value));
}

void append_figure(std::string& out, double value) { append_c_number(out, value, 15); }

std::string figure_text(double value) {
    std::string out;
    append_figure(out, value);
    return out;
}

} // namespace telvana::rules::texts
