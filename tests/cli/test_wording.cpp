// telvana-calc's texts through the translator: the parts go in by number in one pass, the
// translation may reorder them, and without a translator the English text stays.

#include "cli_test_support.h"
#include "rules/wording.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace telvana::cli;
using cli_test::CaseName;

struct WordingCase {
    const char* name;
    const char* source;
    std::vector<std::string> parts;
    const char* english;
    const char* translated; // with the test's translator
};

TELVANA_TEST_PRINTS_NAME(WordingCase)

// The test's catalogue: a reordering translation of one text, the source for any other.
std::string test_translator(const char* source) {
    if (std::string(source) == "%1 with %2") {
        return "%2 (%1)";
    }
    return source;
}

std::string said(const WordingCase& c) {
    switch (c.parts.size()) {
    case 0:
        return say(c.source);
    case 1:
        return say(c.source, c.parts[0]);
    default:
        return say(c.source, c.parts[0], c.parts[1]);
    }
}

class Wording : public ::testing::TestWithParam<WordingCase> {
protected:
    void TearDown() override { set_translator(nullptr); }
};

TEST_P(Wording, FillsThePartsInOnePass) {
    const WordingCase& c = GetParam();
    set_translator(nullptr);
    EXPECT_EQ(said(c), c.english);
    set_translator(test_translator);
    EXPECT_EQ(said(c), c.translated);
}

INSTANTIATE_TEST_SUITE_P(
    Cli, Wording,
    ::testing::Values(WordingCase{"NoParts",
                                  "cannot read standard input",
                                  {},
                                  "cannot read standard input",
                                  "cannot read standard input"},
                      WordingCase{"InOrder",
                                  "%1 with %2",
                                  {"NTT", "シャベリッチ"},
                                  "NTT with シャベリッチ",
                                  "シャベリッチ (NTT)"},
                      // What the user typed is never read for placeholders.
                      WordingCase{"PartHoldsAPlaceholder",
                                  "%1 with %2",
                                  {"\"%2\"", "%1"},
                                  "\"%2\" with %1",
                                  "%1 (\"%2\")"},
                      WordingCase{
                          "PlaceholderBeyondTheParts", "%1 and %3", {"a"}, "a and %3", "a and %3"},
                      WordingCase{"PercentAtTheEnd", "100%", {}, "100%", "100%"},
                      WordingCase{"PercentZero", "%0 %1", {"x"}, "%0 x", "%0 x"}),
    CaseName());

} // namespace
