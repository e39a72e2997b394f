// The plan search over a log: the records the options dialog can hold, and every total, best
// combination and bound against a brute-force run of charge_calc over all combinations.

#include "engine/charge.h"
#include "engine/exact_sum.h"
#include "engine/plan.h"
#include "engine/plan_search.h"
#include "engine_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace telvana;
using namespace telvana_test;

struct Call {
    double minutes;
    std::int16_t u_far;
    std::int16_t u_zone;
};

// Every code of slot as the plan table lists it, 0 first; written out here, not taken from the
// catalogue.
std::vector<double> codes_of(int slot) {
    static const std::vector<double> kCodes[kPlanSlots] = {
        {0, 10, 15, 30, 40, 25, 31}, {0, 1, 2},       {0, 25, 10, 15}, {0, 3, 4, 5},
        {0, 25, 99, 10, 12.5, 15},   {0, 25, 10, 15}, {0, 10},         {0, 1, 3, 4, 5},
    };
    return kCodes[slot];
}

// The slots of each carrier, and its year-discount slot.
struct Carrier {
    int comp;
    std::vector<int> slots;
    int year_slot;
};
const std::vector<Carrier> kCarriersWithPlans = {
    {0, {0, 1}, -1}, {1, {2, 3}, 3}, {2, {4, 7}, 7}, {3, {5}, -1}, {5, {6}, -1}};

// Every combination of the carrier's slots that are not held, the rest of held kept; the one pair
// the dialog cannot hold at a calculation left out.
std::vector<PlanRecord> brute_records(const Carrier& carrier, const PlanRecord& held,
                                      const std::array<bool, kPlanSlots>& held_slots) {
    std::vector<PlanRecord> records = {held};
    for (int slot : carrier.slots) {
        if (held_slots[static_cast<std::size_t>(slot)]) {
            continue;
        }
        std::vector<PlanRecord> next;
        for (const PlanRecord& record : records) {
            for (double code : codes_of(slot)) {
                PlanRecord r = record;
                r[static_cast<std::size_t>(slot)] = code;
                next.push_back(r);
            }
        }
        records = next;
    }
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [](const PlanRecord& r) { return r[0] == 40 && r[1] != 0; }),
                  records.end());
    return records;
}

double brute_total(const std::vector<Call>& calls, const PlanRecord& record, int comp) {
    ExactSum sum;
    for (const Call& call : calls) {
        plan_opt = record;
        sum.add(charge_calc(call.minutes, call.u_far, call.u_zone)[static_cast<std::size_t>(comp)]);
    }
    plan_opt.fill(0);
    return sum.value();
}

int plans_in(const PlanRecord& record, const PlanRecord& held) {
    int n = 0;
    for (std::size_t k = 0; k < record.size(); ++k) {
        n += record[k] != held[k] ? 1 : 0;
    }
    return n;
}

struct SearchCase {
    std::string name;
    std::vector<Call> calls;
    std::vector<std::pair<int, double>> held; // a list, not a PlanList: the case outlives it
    std::vector<int> held_slots;
    // What the case is about: the best NTT record's slots 0 and 1, when given (-1: not checked).
    double ntt_best0;
    double ntt_best1;
};

TELVANA_TEST_PRINTS_NAME(SearchCase)

class PlanSearchTest : public ::testing::TestWithParam<SearchCase> {
protected:
    void SetUp() override { reset_plans(); }
    void TearDown() override { reset_plans(); }
};

TEST_P(PlanSearchTest, MatchesBruteForce) {
    const SearchCase& c = GetParam();
    PlanRecord held{};
    for (const auto& [slot, code] : c.held) {
        held[static_cast<std::size_t>(slot)] = code;
    }
    std::array<bool, kPlanSlots> held_slots{};
    for (int slot : c.held_slots) {
        held_slots[static_cast<std::size_t>(slot)] = true;
    }
    PlanSearch search(held, held_slots);
    for (const Call& call : c.calls) {
        ASSERT_TRUE(search.add(call.minutes, call.u_far, call.u_zone));
    }
    EXPECT_EQ(search.calls(), c.calls.size());
    for (double slot : plan_opt) {
        EXPECT_SAME_DOUBLE(slot, 0.0); // plan_opt left as found
    }

    // Per call, the lowest charge over every carrier and record that assumes no year.
    std::vector<double> lowest(c.calls.size(), INFINITY);
    const auto lower = [&](const PlanRecord& record, int comp) {
        for (std::size_t i = 0; i < c.calls.size(); ++i) {
            plan_opt = record;
            const Call& call = c.calls[i];
            lowest[i] =
                std::min(lowest[i], charge_calc(call.minutes, call.u_far,
                                                call.u_zone)[static_cast<std::size_t>(comp)]);
        }
        plan_opt.fill(0);
    };
    lower(held, 4); // 東京電話, which has no plan
    ASSERT_EQ(search.trials()[search.best(4, 0)].comp, 4);
    EXPECT_SAME_DOUBLE(search.trials()[search.best(4, 0)].total.value(),
                       brute_total(c.calls, held, 4));

    for (const Carrier& carrier : kCarriersWithPlans) {
        const std::vector<PlanRecord> records = brute_records(carrier, held, held_slots);
        std::vector<const PlanTrial*> trials;
        for (const PlanTrial& trial : search.trials()) {
            if (trial.comp == carrier.comp) {
                trials.push_back(&trial);
            }
        }
        ASSERT_EQ(trials.size(), records.size()) << kCarrierNames[carrier.comp];
        EXPECT_EQ(trials.front()->record, held) << "the first trial is the held record";
        const bool year_free =
            carrier.year_slot >= 0 && !held_slots[static_cast<std::size_t>(carrier.year_slot)];
        std::vector<double> years = {0};
        if (year_free) {
            years = codes_of(carrier.year_slot);
        }
        std::vector<double> best(years.size(), INFINITY);
        std::vector<int> best_plans(years.size(), 99);
        for (const PlanRecord& record : records) {
            const auto found = std::find_if(trials.begin(), trials.end(), [&](const PlanTrial* t) {
                return t->record == record;
            });
            ASSERT_NE(found, trials.end());
            const double total = brute_total(c.calls, record, carrier.comp);
            EXPECT_SAME_DOUBLE((*found)->total.value(), total) << kCarrierNames[carrier.comp];
            const std::size_t y =
                year_free ? static_cast<std::size_t>(
                                std::find(years.begin(), years.end(),
                                          record[static_cast<std::size_t>(carrier.year_slot)]) -
                                years.begin())
                          : 0;
            EXPECT_EQ((*found)->year_condition, y != 0);
            if (total < best[y] || (total == best[y] && plans_in(record, held) < best_plans[y])) {
                best[y] = total;
                best_plans[y] = plans_in(record, held);
            }
            if (y == 0) {
                lower(record, carrier.comp);
            }
        }
        for (std::size_t y = 0; y < years.size(); ++y) {
            const PlanTrial& chosen = search.trials()[search.best(carrier.comp, years[y])];
            EXPECT_EQ(chosen.comp, carrier.comp);
            EXPECT_SAME_DOUBLE(chosen.total.value(), best[y])
                << kCarrierNames[carrier.comp] << ", year code " << years[y];
            EXPECT_EQ(plans_in(chosen.record, held), best_plans[y])
                << "a tie goes to the fewest plans";
            if (year_free) {
                EXPECT_SAME_DOUBLE(chosen.record[static_cast<std::size_t>(carrier.year_slot)],
                                   years[y]);
            }
        }
    }
    ExactSum bound;
    for (double x : lowest) {
        bound.add(x);
    }
    EXPECT_SAME_DOUBLE(search.every_call_cheapest(), bound.value());

    const PlanRecord& ntt = search.trials()[search.best(0, 0)].record;
    if (c.ntt_best0 >= 0) {
        EXPECT_SAME_DOUBLE(ntt[0], c.ntt_best0);
    }
    if (c.ntt_best1 >= 0) {
        EXPECT_SAME_DOUBLE(ntt[1], c.ntt_best1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Engine, PlanSearchTest,
    ::testing::Values(
        // NTT's percentages do not apply to 市内 calls: no NTT(1) plan saves, and the longer
        // units of タイムプラス do.
        SearchCase{"LocalOnly", {{3, 0, 0}, {5, 0, 0}, {7, 0, 2}, {12, 0, 1}}, {}, {}, 0, 1},
        // エリアプラス charges them as 市内 calls, after which no NTT(1) percentage applies: it
        // is best alone, not beside a percentage that would tie with it.
        SearchCase{"AdjacentOnly", {{3, 1, 0}, {1.6, 1, 0}, {2, 1, 2}}, {}, {}, 0, 2},
        // Long distance: シャベリッチ's 40 %, which never stands beside an NTT(2) plan.
        SearchCase{"LongDistance", {{3, 6, 0}, {10, 5, 1}, {1, 4, 2}}, {}, {}, 40, 0},
        // Both bands: an NTT(1) percentage beside エリアプラス, a pair the dialog holds when the
        // NTT(1) plan is chosen after it.
        SearchCase{"AdjacentAndFar",
                   {{3, 1, 0}, {3, 1, 0}, {3, 1, 0}, {3, 1, 0}, {3, 1, 0}, {3, 3, 0}, {3, 3, 0}},
                   {},
                   {},
                   30,
                   2},
        // ハートライン長でん割引 beyond ten minutes, だんぜん昼割 in the daytime, KDD's minimum.
        SearchCase{"LongCallsAndMinimums",
                   {{10.5, 0, 0}, {12, 3, 0}, {0.1, 2, 1}, {30, 4, 0}, {0, 0, 0}},
                   {},
                   {},
                   -1,
                   -1},
        SearchCase{"NoCalls", {}, {}, {}, 0, 0},
        // Held plans stay; the search covers the other groups only.
        SearchCase{"HeldYearDiscounts",
                   {{3, 3, 0}, {8, 1, 1}, {1.5, 0, 2}},
                   {{3, 4}, {7, 5}},
                   {3, 7},
                   -1,
                   -1},
        SearchCase{"HeldNttPlanAndDiscount",
                   {{3, 1, 0}, {4, 2, 0}, {2, 0, 0}},
                   {{0, 10}, {4, 99}},
                   {0, 4},
                   10,
                   -1},
        // シャベリッチ held: NTT(2) can only be なし.
        SearchCase{"HeldShaberich", {{3, 1, 0}, {9, 0, 0}}, {{0, 40}}, {0}, 40, 0},
        // A held なし is held too.
        SearchCase{"HeldNone", {{3, 6, 0}}, {}, {0, 1, 6}, 0, 0}),
    CaseName());

// Four DDI charges whose sum in file order is one ulp off the correctly rounded one.
TEST(PlanSearchSums, AreCorrectlyRounded) {
    const std::vector<Call> calls = {{12.5, 5, 1}, {0.1, 6, 1}, {7.3, 5, 0}, {3, 0, 1}};
    const PlanRecord record = record_of({{4, 12.5}, {7, 3}});
    PlanSearch search(PlanRecord{}, {});
    double in_order = 0;
    for (const Call& call : calls) {
        ASSERT_TRUE(search.add(call.minutes, call.u_far, call.u_zone));
        plan_opt = record;
        in_order += charge_calc(call.minutes, call.u_far, call.u_zone)[2];
        plan_opt.fill(0);
    }
    const auto trial =
        std::find_if(search.trials().begin(), search.trials().end(),
                     [&](const PlanTrial& t) { return t.comp == 2 && t.record == record; });
    ASSERT_NE(trial, search.trials().end());
    EXPECT_SAME_DOUBLE(trial->total.value(), brute_total(calls, record, 2));
    EXPECT_NOT_SAME_DOUBLE(trial->total.value(), in_order) << "the case shows nothing";
}

// Calls added many at once (a usage profile's rows) give every total, the bound and the count of
// the same calls added one by one, bit for bit: 0.1 minutes' charges do not add up exactly.
TEST(PlanSearchSums, CallsAddedManyAtOnceAreTheCallsOneByOne) {
    const std::vector<std::pair<Call, unsigned>> rows = {
        {{0.1, 6, 1}, 10000}, {{12.5, 5, 1}, 3}, {{7.3, 5, 0}, 1}, {{0.7, 2, 2}, 977}};
    PlanSearch many(PlanRecord{}, {});
    PlanSearch one_by_one(PlanRecord{}, {});
    for (const auto& [call, count] : rows) {
        ASSERT_TRUE(many.add(call.minutes, call.u_far, call.u_zone, count));
        for (unsigned i = 0; i < count; ++i) {
            ASSERT_TRUE(one_by_one.add(call.minutes, call.u_far, call.u_zone));
        }
    }
    EXPECT_EQ(many.calls(), one_by_one.calls());
    ASSERT_EQ(many.trials().size(), one_by_one.trials().size());
    for (std::size_t t = 0; t < many.trials().size(); ++t) {
        EXPECT_SAME_DOUBLE(many.trials()[t].total.value(), one_by_one.trials()[t].total.value())
            << t;
    }
    EXPECT_SAME_DOUBLE(many.every_call_cheapest(), one_by_one.every_call_cheapest());
    EXPECT_FALSE(many.add(1e307, 6, 0, 5)) << "an overflowing row adds nothing";
    EXPECT_EQ(many.calls(), one_by_one.calls());
}

TEST(PlanRecords, TheDialogCannotHoldShaberichBesideNtt2) {
    EXPECT_TRUE(dialog_can_hold(record_of({{0, 10}, {1, 1}})));
    EXPECT_TRUE(dialog_can_hold(record_of({{0, 31}, {1, 2}})));
    EXPECT_TRUE(dialog_can_hold(record_of({{0, 40}})));
    EXPECT_FALSE(dialog_can_hold(record_of({{0, 40}, {1, 1}})));
    EXPECT_FALSE(dialog_can_hold(record_of({{0, 40}, {1, 2}})));
    EXPECT_FALSE(dialog_can_hold(record_of({{7, 2}}))) << "だんぜん年割 has no code 2";
    EXPECT_EQ(reachable_records(PlanRecord{}, {0, 1}).size(), 7u * 3u - 2u);
    EXPECT_EQ(reachable_records(record_of({{0, 40}}), {1}).size(), 1u);
    EXPECT_EQ(reachable_records(record_of({{0, 40}, {1, 1}}), {}).size(), 0u);
}

TEST(PlanRecords, DanzenHiruwariMakesTheYearDiscountIneffective) {
    EXPECT_FALSE(slot_has_effect(record_of({{4, 99}, {7, 5}}), 7));
    EXPECT_TRUE(slot_has_effect(record_of({{4, 25}, {7, 5}}), 7));
    // And so the charge says.
    reset_plans();
    set_plans({{4, 99}});
    const double alone = charge_calc(3, 3, 0)[2];
    set_plans({{4, 99}, {7, 5}});
    EXPECT_SAME_DOUBLE(charge_calc(3, 3, 0)[2], alone);
    reset_plans();
}

// A charge that overflows stops the call from counting anywhere.
TEST(PlanSearchFaults, AnOverflowingCallAddsNothing) {
    PlanSearch search(PlanRecord{}, {});
    ASSERT_TRUE(search.add(3, 0, 0));
    EXPECT_FALSE(search.add(1e307, 6, 0));
    EXPECT_EQ(search.calls(), 1u);
    EXPECT_SAME_DOUBLE(search.trials().front().total.value(), 10.0);
}

} // namespace
