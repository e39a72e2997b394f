// One call's result as every front end shows it: charges all finite, the order from the cheapest
// up with ties in carrier order, and the announcement built from the names and figures shown.

#include "engine/plan.h"
#include "rules/call_result.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

using namespace telvana::rules;

TEST(CallResult, OrdersFromTheCheapestUpTiesInCarrierOrder) {
    // plan_opt is shared by the whole program, so it is set back to its defaults first; otherwise
    // the charges could depend on what ran earlier in the same process.
    telvana::plan_opt = {};
    for (const double minutes : {0.0, 0.5, 3.0, 61.0, 1e6}) {
        const std::optional<CallResult> result = call_result(minutes, 3, 1);
        ASSERT_TRUE(result) << minutes;
        for (std::size_t k = 1; k < result->order.size(); ++k) {
            const int before = result->order[k - 1];
            const int after = result->order[k];
            const double a = result->charges[static_cast<std::size_t>(before)];
            const double b = result->charges[static_cast<std::size_t>(after)];
            // Checking neighbours is enough, since the relation carries along the whole order. It
            // also fails on a carrier listed twice, because before < after is then false.
            EXPECT_TRUE(a < b || (a == b && before < after)) << minutes << " at " << k;
        }
        EXPECT_EQ(result->cheapest, telvana::cheapest_carriers(result->charges));
        // Bit k of the mask stands for carrier k, so the first carrier in the order must have its
        // bit set.
        EXPECT_NE(result->cheapest & (1u << result->order[0]), 0u);
    }
}

TEST(CallResult, NoneWhenAChargeOverflows) {
    telvana::plan_opt = {};
    // The largest double is still finite, unlike the infinity below; both must give no result.
    EXPECT_FALSE(call_result(std::numeric_limits<double>::max(), 0, 0));
    EXPECT_FALSE(call_result(std::numeric_limits<double>::infinity(), 0, 0));
}

TEST(CallResult, AnnouncesTheCheapestFirstThenTheOthers) {
    const std::array<std::string, telvana::kCarriers> names = {"A", "B", "C", "D", "E", "F"};
    const std::array<std::string, telvana::kCarriers> figures = {"3", "1", "1", "2", "5", "4"};
    // Bits 1 and 2 are set for B and C, which share the lowest charge, 1. Taken in the order 1, 2,
    // 3, 0, 5, 4 the charges run 1, 1, 2, 3, 4, 5.
    const CallResult tie{{3, 1, 1, 2, 5, 4}, 0b000110, {1, 2, 3, 0, 5, 4}};
    EXPECT_EQ(announcement(tie, names, figures), "最安 B / C 1円。D 2円、A 3円、F 4円、E 5円");
    // With all six bits set no carrier is left over, so the text ends after the first figure,
    // without 。 or a second part.
    const CallResult all{{0, 0, 0, 0, 0, 0}, 0b111111, {0, 1, 2, 3, 4, 5}};
    const std::array<std::string, telvana::kCarriers> zeros = {"0", "0", "0", "0", "0", "0"};
    EXPECT_EQ(announcement(all, names, zeros), "最安 A / B / C / D / E / F 0円");
}

} // namespace
