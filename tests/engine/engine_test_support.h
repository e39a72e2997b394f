#pragma once
// Helpers shared by the engine tests: the plan-record reset fixtures, carrier names for failure
// messages, and readable band names for the names of parameterized cases.

#include "engine/plan.h"
#include "exact_double.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace telvana_test {

// Slot/code pairs; slots not named are 0.
using PlanList = std::initializer_list<std::pair<int, double>>;

inline void reset_plans() { telvana::plan_opt.fill(0.0); }

inline void set_plans(PlanList plans) {
    reset_plans();
    for (const auto& [slot, code] : plans) {
        telvana::plan_opt[static_cast<std::size_t>(slot)] = code;
    }
}

inline telvana::PlanRecord record_of(PlanList plans) {
    telvana::PlanRecord r{};
    for (const auto& [slot, code] : plans) {
        r[static_cast<std::size_t>(slot)] = code;
    }
    return r;
}

// Every test starts (and ends) with no plan in any slot.
class PlanResetTest : public ::testing::Test {
protected:
    void SetUp() override { reset_plans(); }
    void TearDown() override { reset_plans(); }
};

template <class Param> class PlanResetTestWithParam : public ::testing::TestWithParam<Param> {
protected:
    void SetUp() override { reset_plans(); }
    void TearDown() override { reset_plans(); }
};

// The carriers by comp, for failure messages.
inline const char* const kCarrierNames[] = {"NTT",        "日本テレコム", "DDI",
                                            "テレウェイ", "東京電話",     "KDD"};

// ASCII names of the bands (test names allow only letters, digits and '_').
inline const char* far_name(int u_far) {
    static const char* const names[] = {"Local",     "Adj20",      "Km20to30", "Km30to60",
                                        "Km60to100", "Km100to170", "Km170plus"};
    return names[u_far];
}
inline const char* zone_name(int u_zone) {
    static const char* const names[] = {"WeekdayDay", "WeekendNight", "LateNight"};
    return names[u_zone];
}

} // namespace telvana_test
