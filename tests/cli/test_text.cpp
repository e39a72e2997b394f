// The text helpers of telvana-calc: numbers read with a period and why one does not read,
// figures by the main window's rule, and fields quoted in messages.

#include "cli/cli_text.h"
#include "cli/run.h"
#include "cli_test_support.h"
#include "rules/csv.h"
#include "rules/quoting.h"

#include "platform/numtext.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <limits>
#include <string>

namespace {

using namespace telvana;
using namespace telvana::cli;
using namespace telvana::cli::detail;
using cli_test::CaseName;

// ----- plain numbers ----------------------------------------------------------------------

struct NumberCase {
    const char* name;
    const char* text;
    NumberFault fault;
};

TELVANA_TEST_PRINTS_NAME(NumberCase)

class PlainNumber : public ::testing::TestWithParam<NumberCase> {};

// A number reads as the double from_chars gives (whichever way it is read), or not at all with
// the real cause.
TEST_P(PlainNumber, ReadsAsFromCharsOrNamesTheCause) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(plain_number_fault(c.text), c.fault);
    const std::optional<double> value = read_plain_number(c.text);
    ASSERT_EQ(value.has_value(), c.fault == NumberFault::None);
    if (value) {
        std::string_view text = c.text;
        if (text.front() == '+') {
            text.remove_prefix(1);
        }
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        EXPECT_SAME_DOUBLE(*value, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cli, PlainNumber,
    ::testing::Values(NumberCase{"Zero", "0", NumberFault::None},
                      NumberCase{"NegativeZero", "-0", NumberFault::None},
                      NumberCase{"TenthsNotExact", "0.1", NumberFault::None},
                      NumberCase{"FifteenDigits", "999999999999999", NumberFault::None},
                      NumberCase{"FifteenDigitFraction", "0.123456789012345", NumberFault::None},
                      NumberCase{"SixteenDigits", "1234567890123456.7", NumberFault::None},
                      NumberCase{"LeadingPeriod", ".5", NumberFault::None},
                      NumberCase{"Exponent", "2.5e-3", NumberFault::None},
                      NumberCase{"PlusSign", "+3", NumberFault::None},
                      NumberCase{"SmallestSubnormal", "5e-324", NumberFault::None},
                      NumberCase{"TwoSigns", "+-3", NumberFault::NotANumber},
                      NumberCase{"OnlySign", "-", NumberFault::NotANumber},
                      NumberCase{"OnlyPeriod", ".", NumberFault::NotANumber},
                      NumberCase{"TwoPeriods", "1.2.3", NumberFault::NotANumber},
                      NumberCase{"Comma", "1,5", NumberFault::NotANumber},
                      NumberCase{"Empty", "", NumberFault::NotANumber},
                      NumberCase{"Infinity", "inf", NumberFault::NotFinite},
                      NumberCase{"NaN", "nan", NumberFault::NotFinite},
                      NumberCase{"Overflow", "1e400", NumberFault::TooLarge},
                      NumberCase{"NegativeOverflow", "-1e400", NumberFault::TooLarge},
                      NumberCase{"ManyDigitsOverflow", "1000e306", NumberFault::TooLarge},
                      NumberCase{"Underflow", "1e-400", NumberFault::TooSmall},
                      NumberCase{"UnderflowWithDigits", "0.001e-322", NumberFault::TooSmall},
                      NumberCase{"HugeExponentUnderflow", "1e-99999999999999999999",
                                 NumberFault::TooSmall}),
    CaseName());

TEST(LocaleNumberFault, NamesTheCauseInTheLocalesWriting) {
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(locale_number_fault(QStringLiteral("1,5e400"), german), NumberFault::TooLarge);
    EXPECT_EQ(locale_number_fault(QStringLiteral("１ｅ－４００"), QLocale::c()),
              NumberFault::TooSmall);
    EXPECT_EQ(locale_number_fault(QStringLiteral("3分"), QLocale::c()), NumberFault::NotANumber);
}

// ----- figures ----------------------------------------------------------------------------

class FigureText : public ::testing::TestWithParam<double> {};

// The fast writer gives the main window's text in the C locale.
TEST_P(FigureText, IsWriteNumberInTheCLocale) {
    EXPECT_EQ(figure_text(GetParam()), write_number(GetParam(), QLocale::c()).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Cli, FigureText,
                         ::testing::Values(110.00000000000001, 7.999999999999999,
                                           43.199999999999996, -0.0, 0.0001, 0.00001, 1e15,
                                           123456789012345.0, 999999999999999.9, 1.5e-7, -2.5e300,
                                           5e-324, std::numeric_limits<double>::max(),
                                           0.30000000000000004));

// ----- fields in messages -----------------------------------------------------------------

std::string repeated(const char* text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

struct QuoteCase {
    const char* name;
    std::string text;
    std::string quoted;
};

TELVANA_TEST_PRINTS_NAME(QuoteCase)

class QuoteField : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteField, EscapesAndCuts) { EXPECT_EQ(quote(GetParam().text), GetParam().quoted); }

INSTANTIATE_TEST_SUITE_P(
    Cli, QuoteField,
    ::testing::Values(
        QuoteCase{"Plain", "3分", "\"3分\""},
        QuoteCase{"CarriageReturnAndEscape", "3\r\x1b[31m", "\"3\\r\\x1b[31m\""},
        QuoteCase{"Nul", std::string("a\0b", 3), "\"a\\x00b\""},
        QuoteCase{"QuoteAndBackslash", "a\"b\\", "\"a\\\"b\\\\\""},
        QuoteCase{"InvalidUtf8", "\xff\xe3\x81", "\"\\xff\\xe3\\x81\""},
        QuoteCase{"Overlong", "\xc0\xaf", "\"\\xc0\\xaf\""},
        QuoteCase{"InvisibleCharacters",
                  "\xef\xbb\xbf"
                  "a\u202e"
                  "b\u200b",
                  "\"\\ufeffa\\u202eb\\u200b\""},
        QuoteCase{"C1Control",
                  "\xc2\x9b"
                  "2J",
                  "\"\\u009b2J\""},
        QuoteCase{"CutAfterEighty", std::string(200, 'x'), "\"" + std::string(80, 'x') + "…\""},
        QuoteCase{"EightyKeptWhole", std::string(80, 'x'), "\"" + std::string(80, 'x') + "\""},
        QuoteCase{"WideCharactersCountOne", repeated("分", 90), "\"" + repeated("分", 80) + "…\""}),
    CaseName());

// ----- CSV fields -------------------------------------------------------------------------

struct CsvCase {
    const char* name;
    const char* text;
    const char* field;
};

TELVANA_TEST_PRINTS_NAME(CsvCase)

class CsvField : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvField, QuotedOnlyWhereNeeded) { EXPECT_EQ(csv_field(GetParam().text), GetParam().field); }

INSTANTIATE_TEST_SUITE_P(
    Cli, CsvField,
    ::testing::Values(CsvCase{"Plain", "001\u3000KDD", "001\u3000KDD"},
                      CsvCase{"SpacesAndSlash", "NTT / 0077 DDI", "NTT / 0077 DDI"},
                      CsvCase{"Empty", "", ""}, CsvCase{"Comma", "1,5", "\"1,5\""},
                      CsvCase{"Quote", "a\"b", "\"a\"\"b\""},
                      CsvCase{"LineFeed", "a\nb", "\"a\nb\""},
                      CsvCase{"CarriageReturn", "a\rb", "\"a\rb\""}),
    CaseName());

} // namespace
