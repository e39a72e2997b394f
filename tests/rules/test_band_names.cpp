// Band names as Japanese input methods type them: each look-alike of a band name's characters
// found, characters that only resemble them refused and named in the refusal.

#include "exact_double.h"
#include "rules/band_choice.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace telvana::rules;
using telvana_test::CaseName;

// Says which lookup a case goes through. The list matters because a name of one is refused by the
// other: 深夜 is band 2 in Zone but no band in Far, and 市内 is band 0 in Far but no band in Zone.
enum class List { Far, Zone };

// Both lookups answer with an empty optional when the text names no band, so one test body can
// check either list.
std::optional<std::int16_t> by_name(List list, const char* text) {
    return list == List::Far ? far_band_by_name(text) : zone_band_by_name(text);
}

struct NameCase {
    const char* name;
    List list;
    const char* text;
    // Counts from 0 in the order of the list, so 0 is a real band (市内, 平日昼間) and a refusal needs a
    // negative value.
    int expected; // -1: no band
};

TELVANA_TEST_PRINTS_NAME(NameCase)

class BandByName : public ::testing::TestWithParam<NameCase> {};

TEST_P(BandByName, FindsTheBandOrNone) {
    const NameCase& c = GetParam();
    const std::optional<std::int16_t> band = by_name(c.list, c.text);
    if (c.expected < 0) {
        // The message is evaluated only when the expectation fails, which is when band holds a
        // value, so the dereference never meets an empty optional.
        EXPECT_FALSE(band) << *band;
    } else {
        // ASSERT leaves the test here when there is no band; EXPECT would go on to dereference an
        // empty optional.
        ASSERT_TRUE(band);
        EXPECT_EQ(*band, c.expected);
    }
}

// The two broken cases split their literals because a hex escape takes in the hex digits that
// follow it: \xbd followed by 20 would be read as one escape. EF BD is a three-byte sequence
// without its last byte. C1 BE is ~ in two bytes: 1 * 64 + 62 = 126, a form UTF-8 forbids, so it
// must not pass as the tilde that AsciiTilde accepts.
INSTANTIATE_TEST_SUITE_P(
    Rules, BandByName,
    ::testing::Values(
        // Every name as the lists write it.
        NameCase{"Local", List::Far, "市内", 0}, NameCase{"Adjacent", List::Far, "隣接～20km", 1},
        NameCase{"To30", List::Far, "20～30km", 2}, NameCase{"To60", List::Far, "30～60km", 3},
        NameCase{"To100", List::Far, "60～100km", 4}, NameCase{"To170", List::Far, "100～170km", 5},
        NameCase{"Beyond170", List::Far, "170km～", 6},
        NameCase{"Weekday", List::Zone, "平日昼間", 0},
        NameCase{"Weekend", List::Zone, "土日夜間", 1},
        NameCase{"LateNight", List::Zone, "深夜", 2},
        // ～ as the input methods of other systems type it.
        NameCase{"WaveDash", List::Far, "隣接\u301C20km", 1},
        NameCase{"WaveDashAtTheEnd", List::Far, "170km\u301C", 6},
        NameCase{"TildeOperator", List::Far, "100\u223C170km", 5},
        NameCase{"SwungDash", List::Far, "20\u205330km", 2},
        NameCase{"AsciiTilde", List::Far, "30~60km", 3},
        // Digits and letters in full-width mode, and the one-character km.
        NameCase{"FullWidthDigits", List::Far, "６０～１００km", 4},
        NameCase{"FullWidthKm", List::Far, "隣接～20ｋｍ", 1},
        NameCase{"AllFullWidth", List::Far, "１００〜１７０ｋｍ", 5},
        NameCase{"SquareKm", List::Far, "170\u339E～", 6},
        NameCase{"WaveDashAndSquareKm", List::Far, "隣接〜２０㎞", 1},
        // Not look-alikes: refused.
        NameCase{"WavyDash", List::Far, "隣接\u303020km", -1},
        NameCase{"ProlongedSoundMark", List::Far, "隣接ー20km", -1},
        NameCase{"HorizontalBar", List::Far, "隣接\u201520km", -1},
        NameCase{"Hyphen", List::Far, "隣接-20km", -1},
        NameCase{"CapitalKm", List::Far, "隣接～20KM", -1},
        NameCase{"FullWidthCapitalKm", List::Far, "隣接～20ＫＭ", -1},
        NameCase{"NoTilde", List::Far, "隣接20km", -1},
        NameCase{"Blank", List::Far, "隣接～20km ", -1},
        NameCase{"OtherBand", List::Far, "隣接～25km", -1},
        NameCase{"Position", List::Far, "1", -1}, NameCase{"ZoneNameInFar", List::Far, "深夜", -1},
        NameCase{"FarNameInZone", List::Zone, "市内", -1}, NameCase{"Empty", List::Far, "", -1},
        NameCase{"BrokenUtf8", List::Far,
                 "隣接\xef\xbd"
                 "20km",
                 -1},
        NameCase{"OverlongTilde", List::Far,
                 "隣接\xc1\xbe"
                 "20km",
                 -1}),
    CaseName());

struct StrangerCase {
    const char* name;
    const char* text;
    // Starts with a blank and stands in brackets, so it can follow other text directly; empty when
    // there is no character to name.
    const char* note;
};

TELVANA_TEST_PRINTS_NAME(StrangerCase)

class StrangersNamed : public ::testing::TestWithParam<StrangerCase> {};

TEST_P(StrangersNamed, ByCodePoint) {
    EXPECT_EQ(band_name_note(GetParam().text), GetParam().note); // untranslated: English
}

// TwoOnce has ー twice but expects U+30FC once, in order of first appearance. ManyCut has five
// different strangers, U+3041 to U+3045: four are named and the fifth becomes "and more". U+1F4DE
// counts as one character, with five digits where the others have four.
INSTANTIATE_TEST_SUITE_P(
    Rules, StrangersNamed,
    ::testing::Values(
        StrangerCase{"WavyDash", "隣接\u303020km", " (U+3030 is in no band name)"},
        StrangerCase{"TwoOnce", "隣接ー20\u2015ー", " (U+30FC and U+2015 are in no band name)"},
        StrangerCase{"BeyondTheBasicPlane", "\U0001F4DE", " (U+1F4DE is in no band name)"},
        StrangerCase{"ManyCut", "ぁあぃいぅ",
                     " (U+3041, U+3042, U+3043, U+3044 and more are in no band name)"},
        // Look-alikes, ASCII and broken bytes are left out: they are seen in the quoted text.
        StrangerCase{"LookAlikesOnly", "隣接〜２０㎞", ""}, StrangerCase{"Ascii", "far-away", ""},
        StrangerCase{"BrokenUtf8", "\xff\xfe", ""}),
    CaseName());

} // namespace
