/*
 * Runs every row of the shared tables as a test of its own, through read_number or write_number
 * with the symbols of the row's locale. The test parameter is the row's index, which also supplies
 * the test's name. Further tests set up symbols by hand for digits outside ASCII, and check the
 * UTF-8 and UTF-16 conversions on good and broken input.
 */
#include "number_cases.h"
#include "numbers/utf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using telvana::number_cases::read_cases;
using telvana::number_cases::symbols_of;
using telvana::number_cases::write_cases;

// Tells -0.0 from 0.0, which == treats as equal; the "negative zero" row depends on it.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// GoogleTest takes only ASCII letters, digits and underscores here, so "three-digit exponent"
// becomes three_digit_exponent.
std::string test_name(const char* name) {
    std::string id;
    for (const char* c = name; *c; ++c) {
        id += (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9')
                  ? *c
                  : '_';
    }
    return id;
}

class ReadsNumbers : public testing::TestWithParam<std::size_t> {};

TEST_P(ReadsNumbers, AsTheLocaleWritesThem) {
    const auto& row = read_cases[GetParam()];
    const std::optional<double> read = telvana::read_number(row.text, symbols_of(row.locale));
    // A mismatch must end the test here, because the next step dereferences the optional.
    ASSERT_EQ(read.has_value(), row.readable);
    if (row.readable) {
        EXPECT_TRUE(same_bits(*read, row.value)) << *read;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadsNumbers, testing::Range<std::size_t>(0, read_cases.size()),
                         [](const auto& info) { return test_name(read_cases[info.param].name); });

class WritesNumbers : public testing::TestWithParam<std::size_t> {};

TEST_P(WritesNumbers, ShortestRounded) {
    const auto& row = write_cases[GetParam()];
    EXPECT_TRUE(telvana::write_number(row.value, row.digits, symbols_of(row.locale)) == row.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, WritesNumbers, testing::Range<std::size_t>(0, write_cases.size()),
                         [](const auto& info) { return test_name(write_cases[info.param].name); });

// The locale's own digits, and a multi-character minus with a direction mark (fa_IR).
TEST(ReadsNumbers, LocaleDigitsAndMarkedMinus) {
    telvana::NumberSymbols arabic;
    arabic.decimal_point = u"\u066B";
    arabic.group_separator = u"\u066C";
    arabic.minus_sign = u"\u061C-";
    // Digits count up from this character, so U+0661 is 1 and U+0665 is 5.
    arabic.zero_digit = u'\u0660';
    EXPECT_EQ(telvana::read_number(u"\u0661\u066C\u0662\u0663\u0664\u066B\u0665", arabic), 1234.5);
    EXPECT_EQ(telvana::read_number(u"\u061C-\u0663", arabic), -3.0);
    // ASCII digits and minus are read as well, even mixed with the locale's decimal point. Writing
    // uses those ASCII forms and takes only the point from the symbols.
    EXPECT_EQ(telvana::read_number(u"-12\u066B5", arabic), -12.5);
    EXPECT_EQ(telvana::write_number(-12.5, 15, arabic), u"-12\u066B5");
}

} // namespace

namespace {

// UTF-8 from outside (a log, an argument) to UTF-16 and back: bad bytes become U+FFFD, one per
// maximal bad part, so a quoted field or a band lookup never reads past them.
TEST(Utf, BadBytesBecomeReplacementCharacters) {
    EXPECT_EQ(telvana::utf8_to_utf16("3\xE5\x88\x86"), u"3分");
    EXPECT_EQ(telvana::utf8_to_utf16("\xF0\x9F\x93\x9E"), u"\U0001F4DE");
    EXPECT_EQ(telvana::utf8_to_utf16("a\x80z"), u"a\uFFFDz");
    // The two bytes are a valid start of a three-byte character, so together they give one
    // replacement. In the next two cases the second byte cannot follow the first, so each byte
    // gets its own.
    EXPECT_EQ(telvana::utf8_to_utf16("\xE5\x88"), u"\uFFFD");                 // cut short
    EXPECT_EQ(telvana::utf8_to_utf16("\xC0\xAF"), u"\uFFFD\uFFFD");           // overlong
    EXPECT_EQ(telvana::utf8_to_utf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD"); // a surrogate
    EXPECT_EQ(telvana::utf16_to_utf8(u"\uFF11\u301C\U0001F4DE"),
              "\xEF\xBC\x91\xE3\x80\x9C\xF0\x9F\x93\x9E");
    // A surrogate without its partner has no UTF-8 form and is written as U+FFFD.
    EXPECT_EQ(telvana::utf16_to_utf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

} // namespace
