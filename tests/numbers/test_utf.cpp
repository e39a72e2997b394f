// The one UTF-8 decoder: each character's code and length, and the maximal bad parts that stand
// for bytes that are not UTF-8.

#include "exact_double.h"
#include "numbers/utf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

using telvana::kNotUtf8;
using telvana_test::CaseName;

struct DecodeCase {
    const char* name;
    std::string_view bytes;
    std::vector<char32_t> codes; // one per character or bad part
    std::vector<std::size_t> lengths;
};

TELVANA_TEST_PRINTS_NAME(DecodeCase)

class Utf8Decoder : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decoder, GivesEachCharacterOrBadPart) {
    const DecodeCase& c = GetParam();
    std::vector<char32_t> codes;
    std::vector<std::size_t> lengths;
    for (std::size_t at = 0; at < c.bytes.size();) {
        const telvana::Utf8Char got = telvana::utf8_char_at(c.bytes, at);
        codes.push_back(got.code);
        lengths.push_back(got.length);
        at += got.length;
    }
    EXPECT_EQ(codes, c.codes);
    EXPECT_EQ(lengths, c.lengths);
    const bool valid = std::find(c.codes.begin(), c.codes.end(), kNotUtf8) == c.codes.end();
    EXPECT_EQ(telvana::valid_utf8(c.bytes), valid);
    EXPECT_EQ(telvana::utf8_to_utf32(c.bytes), std::u32string(c.codes.begin(), c.codes.end()));
}

using namespace std::string_view_literals;

INSTANTIATE_TEST_SUITE_P(
    Numbers, Utf8Decoder,
    ::testing::Values(
        DecodeCase{"Ascii", "a1", {U'a', U'1'}, {1, 1}},
        DecodeCase{"EveryLength",
                   "\xC3\xA9\xE3\x81\x82\xF0\x9F\x93\x9E",
                   {0xE9, 0x3042, 0x1F4DE},
                   {2, 3, 4}},
        DecodeCase{"Nul", "\0"sv, {0}, {1}},
        DecodeCase{"Highest", "\xF4\x8F\xBF\xBF", {0x10FFFF}, {4}},
        DecodeCase{"BeyondHighest",
                   "\xF4\x90\x80\x80",
                   {kNotUtf8, kNotUtf8, kNotUtf8, kNotUtf8},
                   {1, 1, 1, 1}},
        DecodeCase{"Overlong", "\xC1\xBE", {kNotUtf8, kNotUtf8}, {1, 1}},
        DecodeCase{"OverlongThreeBytes", "\xE0\x9F\xBF", {kNotUtf8, kNotUtf8, kNotUtf8}, {1, 1, 1}},
        DecodeCase{"Surrogate", "\xED\xA0\x80", {kNotUtf8, kNotUtf8, kNotUtf8}, {1, 1, 1}},
        DecodeCase{"StrayContinuation",
                   "\x80"
                   "a",
                   {kNotUtf8, U'a'},
                   {1, 1}},
        // A character cut short is one bad part, up to the byte that cannot continue it.
        DecodeCase{"CutShort",
                   "\xE3\x81"
                   "a",
                   {kNotUtf8, U'a'},
                   {2, 1}},
        DecodeCase{"CutAtTheEnd", "\xF0\x9F\x93", {kNotUtf8}, {3}},
        DecodeCase{"NoLeadAllowed", "\xFF\xFE", {kNotUtf8, kNotUtf8}, {1, 1}}),
    CaseName());

TEST(Utf8Decoder, TellsACharacterThatTheEndCutsShort) {
    EXPECT_EQ(telvana::utf8_unfinished_tail("a\xE3\x81"), 2u);
    EXPECT_EQ(telvana::utf8_unfinished_tail("a\xF0"), 1u);
    EXPECT_EQ(telvana::utf8_unfinished_tail("a\xE3\x81\x82"), 0u); // whole
    EXPECT_EQ(telvana::utf8_unfinished_tail("a\xC0"), 0u);         // no character begins so
    EXPECT_EQ(telvana::utf8_unfinished_tail("a\xE0\x80"), 0u);     // nothing can complete it
    EXPECT_EQ(telvana::utf8_unfinished_tail("\x80\x80\x80"), 0u);
}

} // namespace
