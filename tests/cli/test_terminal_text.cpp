// Text for the terminal: UTF-8 handed on in whole characters, and converted to a terminal's
// encoding and back.

#include "cli/terminal_text.h"

#include "exact_double.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using telvana::cli::terminal::Encoding;
using telvana::cli::terminal::Utf8Sink;

// Keeps each piece that the sink hands on.
class PiecesSink : public Utf8Sink {
public:
    // A sink built with true still records its pieces; only the answer of put changes, so one
    // class serves both the good and the failing destination.
    explicit PiecesSink(bool fails = false) : fails_(fails) {}
    std::vector<std::string> pieces;
    // Hands on whatever is still held, an unfinished character included, which a flush alone keeps
    // back. A test calls it where the end of the output is meant.
    void finish() { put_all(); }

protected:
    // The piece is stored before the result is given, and each call adds one entry, so the tests
    // can check where the text was divided as well as what it says.
    bool put(std::string_view text) override {
        pieces.emplace_back(text);
        return !fails_;
    }

private:
    bool fails_;
};

// The first flush may hand on only "3 ", as E6 B7 lacks its third byte. The next write brings B1,
// which completes E6 B7 B1 (深), and the second flush hands that on together with 夜 and the line
// feed.
TEST(Utf8Sink, HandsOnWholeCharactersOnly) {
    PiecesSink sink;
    std::ostream out(&sink);
    out.write("3 \xe6\xb7", 4); // 深 begun: its last byte comes with the next write
    out.flush();
    out << "\xb1\xe5\xa4\x9c\n" << std::flush;
    ASSERT_EQ(sink.pieces.size(), 2u);
    EXPECT_EQ(sink.pieces[0], "3 ");
    EXPECT_EQ(sink.pieces[1], "深夜\n");
}

// Bytes that can never become a character must not be held back waiting for more: FF A3 leaves at
// the flush. E6 B7 could still be completed, so it stays until finish, which passes it unchanged.
TEST(Utf8Sink, PassesBytesThatAreNoUtf8AndAnUnfinishedCharacterAtTheEnd) {
    PiecesSink sink;
    std::ostream out(&sink);
    out << "\xff\xa3" << std::flush; // no lead byte before the continuation byte
    out << "x\xe6\xb7";
    sink.finish();
    ASSERT_EQ(sink.pieces.size(), 2u);
    EXPECT_EQ(sink.pieces[0], "\xff\xa3");
    EXPECT_EQ(sink.pieces[1], "x\xe6\xb7");
}

TEST(Utf8Sink, AFailedDestinationFailsTheStream) {
    PiecesSink sink(true);
    std::ostream out(&sink);
    out << "3\n";
    EXPECT_TRUE(out.good()); // held until the flush
    // The flush makes the buffer call put, whose false comes back as a failed sync, and
    // std::ostream answers that by setting badbit.
    out.flush();
    EXPECT_TRUE(out.bad());
}

struct EncodeCase {
    const char* name;
    const char* encoding;
    std::string utf8;
    // The exact bytes expected from encode, one "?" standing for a whole character: the four bytes
    // of the emoji give a single "?".
    std::string bytes;
};

TELVANA_TEST_PRINTS_NAME(EncodeCase)

class EncodingEncode : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodingEncode, WritesTheTerminalsBytes) {
    const EncodeCase& c = GetParam();
    const std::unique_ptr<Encoding> encoding = Encoding::named(c.encoding);
    // Which encodings exist depends on the system's Qt and iconv, so a null result skips the case
    // instead of failing it.
    if (encoding == nullptr) {
        GTEST_SKIP() << c.encoding << " is known to neither Qt nor iconv here";
    }
    EXPECT_EQ(encoding->encode(c.utf8), c.bytes);
}

// Some literals are split after a hex escape because \x takes every hex digit that follows:
// "\xfcber" would read b and e as part of the number.
INSTANTIATE_TEST_SUITE_P(
    Cli, EncodingEncode,
    ::testing::Values(
        EncodeCase{"EucJpText", "EUC-JP", "0081 東京電話  9  最安\n",
                   "0081 \xc5\xec\xb5\xfe\xc5\xc5\xcf\xc3  9  \xba\xc7\xb0\xc2\n"},
        EncodeCase{"EucJpBandAndIdeographicSpace", "EUC-JP", "30～60km 001　KDD",
                   "30\xa1\xc1"
                   "60km 001\xa1\xa1KDD"},
        EncodeCase{"EucJpHalfWidthKatakana", "EUC-JP", "ﾊﾞｰｼﾞｮﾝ",
                   "\x8e\xca\x8e\xde\x8e\xb0\x8e\xbc\x8e\xde\x8e\xae\x8e\xdd"},
        // A character the encoding lacks is shown as "?", its neighbours converted as ever.
        EncodeCase{"EucJpLacksTheEuroSign", "EUC-JP", "深€夜", "\xbf\xbc?\xcc\xeb"},
        EncodeCase{"EucJpLacksAnEmoji", "EUC-JP", "a\xf0\x9f\x98\x80z", "a?z"},
        EncodeCase{"BytesThatAreNoUtf8StayAsTheyAre", "EUC-JP", "\"\xa3\xb3\"", "\"\xa3\xb3\""},
        EncodeCase{"Latin1", "ISO-8859-1", "über 東京",
                   "\xfc"
                   "ber ??"},
        EncodeCase{"Latin1LacksTheEuroSign", "ISO-8859-1", "3,5 €", "3,5 ?"}),
    telvana_test::CaseName());

struct DecodeCase {
    const char* name;
    const char* encoding;
    std::string bytes;
    // Empty when the bytes as a whole do not decode: "3\xff" gives nothing at all, not the "3"
    // before the bad byte.
    std::optional<std::string> utf8;
};

TELVANA_TEST_PRINTS_NAME(DecodeCase)

class EncodingDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(EncodingDecode, ReadsAnArgument) {
    const DecodeCase& c = GetParam();
    const std::unique_ptr<Encoding> encoding = Encoding::named(c.encoding);
    if (encoding == nullptr) {
        GTEST_SKIP() << c.encoding << " is known to neither Qt nor iconv here";
    }
    EXPECT_EQ(encoding->decode(c.bytes), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Cli, EncodingDecode,
    ::testing::Values(DecodeCase{"EucJpFullWidthDigit", "EUC-JP", "\xa3\xb3", "３"},
                      DecodeCase{"EucJpNight", "EUC-JP", "\xbf\xbc\xcc\xeb", "深夜"},
                      DecodeCase{"EucJpTilde", "EUC-JP",
                                 "30\xa1\xc1"
                                 "60km",
                                 "30～60km"},
                      // Not EUC-JP: the argument keeps its bytes, which a message then quotes.
                      DecodeCase{"EucJpUnfinishedCharacter", "EUC-JP", "\xa3", std::nullopt},
                      DecodeCase{"EucJpInvalidByte", "EUC-JP", "3\xff", std::nullopt},
                      DecodeCase{"Latin1", "ISO-8859-1",
                                 "\xfc"
                                 "ber",
                                 "über"}),
    telvana_test::CaseName());

TEST(Encoding, UnknownNameHasNone) { EXPECT_EQ(Encoding::named("NO-SUCH-ENCODING-9"), nullptr); }

#ifndef _WIN32
// A name that Qt's converters do not know is served by iconv.
TEST(Encoding, NameThatOnlyIconvKnows) {
    const std::unique_ptr<Encoding> encoding = Encoding::named("ARMSCII-8");
    if (encoding == nullptr) {
        GTEST_SKIP() << "iconv here has no ARMSCII-8";
    }
    // 東 is not in this Armenian set and turns into "?", so the substitution is checked on the
    // iconv path too.
    EXPECT_EQ(encoding->encode("3 \u0531 東"), "3 \xb2 ?");
    EXPECT_EQ(encoding->decode("\xb2"), "\u0531");
}
#endif

} // namespace
