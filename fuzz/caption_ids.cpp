// The caption loader's ids: the whole-text conversion, the leading-number conversion and the
// store of a double as a 16-bit id.

#include "fuzz_support.h"

#include "platform/numtext.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

using telvana::leading_number;
using telvana::read_number;
using telvana::store_id;
using telvana::whole_text_id;
using namespace telvana::fuzz;

namespace {

// The id a double stores as, worked out apart from the program's rounding: nearbyint rounds a
// half to the even neighbour in the default rounding mode.
std::optional<std::int16_t> expected_id(double value) {
    const double id = std::nearbyint(value);
    if (!(id >= -32768 && id <= 32767)) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(id);
}

void check_store(double value) {
    const std::optional<std::int16_t> stored = store_id(value);
    const std::optional<std::int16_t> expected = expected_id(value);
    check(stored.has_value() == expected.has_value() && (!stored || *stored == *expected),
          "a double stores as its nearest id, a half to even, or not at all out of range",
          describe(value) + QLatin1String(" -> ") +
              (stored ? QString::number(*stored) : QStringLiteral("none")));
}

bool is_digit(char16_t ch) { return ch >= u'0' && ch <= u'9'; }

// The leading number by a second reading: the longest prefix of the text, blanks, tabs and line
// feeds taken out, that is [sign] digits [. digits] [E [sign] digits] with a digit before the
// exponent, converted by the C library. Hexadecimal and octal prefixes are left to check_radix.
double expected_leading_number(const QString& text) {
    std::string number;
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        if (code != u' ' && code != u'\t' && code != u'\n') {
            number += code < 0x80 ? static_cast<char>(code) : '\x7f';
        }
    }
    std::size_t end = 0;
    const auto at = [&](std::size_t i) { return i < number.size() ? number[i] : '\0'; };
    if (at(end) == '+' || at(end) == '-') {
        ++end;
    }
    bool digits = false;
    while (is_digit(static_cast<char16_t>(at(end)))) {
        ++end;
        digits = true;
    }
    if (at(end) == '.') {
        ++end;
        while (is_digit(static_cast<char16_t>(at(end)))) {
            ++end;
            digits = true;
        }
    }
    if (!digits) {
        return 0;
    }
    if (at(end) == 'e' || at(end) == 'E') {
        std::size_t exponent = end + 1;
        if (at(exponent) == '+' || at(exponent) == '-') {
            ++exponent;
        }
        if (is_digit(static_cast<char16_t>(at(exponent)))) {
            while (is_digit(static_cast<char16_t>(at(exponent)))) {
                ++exponent;
            }
            end = exponent;
        }
    }
    return std::strtod(number.substr(0, end).c_str(), nullptr);
}

bool starts_with_radix(const QString& text) {
    QString number = text;
    number.remove(QLatin1Char(' ')).remove(QLatin1Char('\t')).remove(QLatin1Char('\n'));
    return number.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) ||
           number.startsWith(QLatin1String("&O"), Qt::CaseInsensitive);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TextInput input;
    if (!read_input(data, size, input)) {
        return 0;
    }

    // Whole text: an id only where the text reads as one number in the locale.
    const std::optional<std::int16_t> whole = whole_text_id(input.text, input.locale);
    const std::optional<double> number = read_number(input.text, input.locale);
    const std::optional<std::int16_t> whole_expected = number ? expected_id(*number) : std::nullopt;
    check(whole.has_value() == whole_expected.has_value() && (!whole || *whole == *whole_expected),
          "the whole text gives the id of its number", input.text);

    // Leading number: never NaN; hexadecimal and octal give whole numbers of at least 0;
    // decimal gives what the C library reads from the same prefix.
    const double leading = leading_number(input.text);
    check(!std::isnan(leading), "the leading number is never NaN", input.text);
    if (starts_with_radix(input.text)) {
        check(leading >= 0 && leading == std::floor(leading),
              "hexadecimal and octal read as whole numbers", input.text);
    } else {
        const double expected = expected_leading_number(input.text);
        // An underflow reads as zero, its sign aside.
        check(same_bits(leading, expected) || (leading == 0 && expected == 0),
              "the leading number is the prefix's number",
              input.text + QLatin1String(": ") + describe(leading) + QLatin1String(" against ") +
                  describe(expected));
    }
    check_store(leading);

    // Any double, the rarer ones (halves, NaNs, infinities, the range's edges) included.
    if (input.rest_size >= sizeof(double)) {
        double raw = 0;
        std::memcpy(&raw, input.rest, sizeof raw);
        check_store(raw);
    }

    // An id written in the locale reads back as the same id.
    if (input.rest_size >= 2) {
        std::int16_t id = 0;
        std::memcpy(&id, input.rest, sizeof id);
        const QString text = telvana::write_number(id, input.locale);
        const std::optional<std::int16_t> back = whole_text_id(text, input.locale);
        check(back && *back == id, "an id written reads back", text);
    }
    return 0;
}
