// A log read from its bytes in pieces: the same calls and the same first refusal whatever the
// pieces, at the edges of the line limit, the byte-order marks and UTF-16.

#include "exact_double.h"
#include "rules/log_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace telvana::rules;
using telvana_test::CaseName;

// The calls read (their minutes) and the refusal's message, "" when the log is taken.
struct Read {
    std::vector<double> minutes;
    std::string error;
};

// Stops at the first feed that returns false, so nothing after a refusal reaches the reader. Empty
// bytes are never fed at all and go straight to finish.
Read read_in_pieces(const std::string& bytes, std::size_t piece) {
    Read read;
    LogReading reading(
        "log",
        [&read](const LogCall& call) {
            // Recorded before the verdict, so a refused call still shows in the list: CallRefused
            // expects 3 and 2000, but not the 4 after them.
            read.minutes.push_back(call.minutes);
            return call.minutes < 1000; // longer calls refused, as an overflow would be
        },
        nullptr);
    bool going = true;
    for (std::size_t at = 0; going && at < bytes.size(); at += piece) {
        // substr cuts the last piece short at the end of the bytes, so the size need not divide
        // the length.
        going = reading.feed(std::string_view(bytes).substr(at, piece));
    }
    // A last line without a line feed is complete only once finish is called.
    if (going) {
        reading.finish();
    }
    read.error = reading.error() ? reading.error()->message : std::string();
    return read;
}

// Takes ASCII only: each character becomes its own byte and a zero high byte, so "3" is 33 00
// after the mark FF FE.
std::string utf16le(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (const char ch : ascii) {
        out += ch;
        out += '\0';
    }
    return out;
}

struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<double> minutes;
    std::string error; // its start
};

TELVANA_TEST_PRINTS_NAME(ReadCase)

class LogReadingPieces : public ::testing::TestWithParam<ReadCase> {};

TEST_P(LogReadingPieces, ReadAlikeWhateverThePieces) {
    const ReadCase& c = GetParam();
    // Pieces of one byte cut through each mark, CR LF pair and multi-byte character; odd sizes
    // also split UTF-16 units. The size plus one hands over the whole log in a single feed.
    for (const std::size_t piece :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, c.bytes.size() + 1}) {
        const Read read = read_in_pieces(c.bytes, piece);
        EXPECT_EQ(read.minutes, c.minutes) << "pieces of " << piece;
        EXPECT_EQ(read.error.substr(0, c.error.size()), c.error) << "pieces of " << piece;
        // An expected "" matches the start of any message, so the comparison above cannot notice
        // an unwanted refusal; this one does.
        EXPECT_EQ(read.error.empty(), c.error.empty()) << read.error;
    }
}

// Must stay above kLongest, which is built from it when the program starts, in order of
// definition. With a limit of 4096 the note is 4096 - 5 - 1 = 4090 characters, and 5 + 1 + 4090
// gives the full line.
const std::string kLine = "3,0,0";
// A line of exactly kMaxLineBytes, its note filling it.
const std::string kLongest = kLine + "," + std::string(kMaxLineBytes - kLine.size() - 1, 'x');

// The limit leaves out the line ending: kLongest with CR LF is 4098 bytes and is taken, while one
// more x makes 4097 and is refused. The surrogate bytes are low byte first: 00 DC is U+DC00, a
// second half alone, and 3D D8 is U+D83D, a first half with nothing after it. The former needs its
// explicit length of 2, as a plain literal would end at its zero byte.
INSTANTIATE_TEST_SUITE_P(
    Rules, LogReadingPieces,
    ::testing::Values(
        ReadCase{"LastLineWithoutLineFeed", "3,0,0\n4,1,1", {3, 4}, ""},
        ReadCase{"Utf8Mark",
                 "\xEF\xBB\xBF"
                 "3,0,0\r\n",
                 {3},
                 ""},
        ReadCase{"MarkOnly", "\xEF\xBB\xBF", {}, ""}, ReadCase{"TwoBlankLines", "\n\n", {}, ""},
        ReadCase{"Empty", "", {}, ""},
        ReadCase{"LongestLine", kLongest + "\n" + kLongest + "\r\n" + kLongest, {3, 3, 3}, ""},
        ReadCase{"OneByteTooLong",
                 kLine + "\n" + kLongest + "x\n",
                 {3},
                 "log, line 2: longer than 4096 bytes"},
        ReadCase{"OneByteTooLongAtTheEnd",
                 kLine + "\n" + kLongest + "x",
                 {3},
                 "log, line 2: longer than 4096 bytes"},
        ReadCase{"CarriageReturnNotCounted", kLongest + "\r", {3}, ""},
        ReadCase{"Utf16", utf16le("3,0,0\r\n4,0,0\r\n"), {3, 4}, ""},
        ReadCase{"Utf16LoneSurrogate",
                 utf16le("3,0,0\r\n4,0,0") + std::string("\x00\xDC", 2),
                 {3},
                 "log, line 2: is not UTF-16"},
        ReadCase{"Utf16OddByte", utf16le("3,0,0\r\n") + "4", {3}, "log, line 2: is not UTF-16"},
        ReadCase{"Utf16HalfAPair",
                 utf16le("3,0,0\n") + std::string("\x3D\xD8", 2),
                 {3},
                 "log, line 2: is not UTF-16"},
        ReadCase{"BadLineFirst", "3,0,0\nx,0,0\n4,0,0\n", {3}, "log, line 2: MINUTES \"x\""},
        ReadCase{"CallRefused",
                 "3,0,0\n2000,0,0\n4,0,0\n",
                 {3, 2000},
                 "log, line 2: a charge is out of range"},
        ReadCase{"NoShiftJisConverter",
                 "3,0,0\n3,0,0,\x82\xA0\n",
                 {3},
                 "log, line 2: is not UTF-8 (\"3,0,0,\\x82\\xa0\"), and this build reads no"}),
    CaseName());

TEST(LogReadingText, DecodedTextFollowsTheLineRulesOnly) {
    std::vector<double> minutes;
    LogReading reading(
        "log",
        [&minutes](const LogCall& call) {
            minutes.push_back(call.minutes);
            return true;
        },
        nullptr);
    // The heading line gives no call, and the last line breaks off inside a band name, so its
    // start must be kept until the next feed_text.
    EXPECT_TRUE(reading.feed_text("分,距離,時間帯\n3,市内,深夜\n4,隣接〜"));
    EXPECT_TRUE(reading.feed_text("20km,平日昼間"));
    EXPECT_TRUE(reading.finish());
    // 4 appears once: 隣接〜 and 20km were joined into one line and read as a single call.
    EXPECT_EQ(minutes, (std::vector<double>{3, 4}));
}

} // namespace
