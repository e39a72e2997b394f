// Base charges: cost_calc, and charge_calc with no plan.

#include "engine/charge.h"
#include "engine/plan.h"
#include "engine/tariff.h"
#include "engine_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace telvana;
using namespace telvana_test;

struct BaseCase {
    std::string name;
    double minutes;
    std::int16_t u_far;
    std::int16_t u_zone;
    Charge expected; // NTT, 日本テレコム, DDI, テレウェイ, 東京電話, KDD
};
TELVANA_TEST_PRINTS_NAME(BaseCase)

class BaseEdgeCase : public PlanResetTestWithParam<BaseCase> {};

TEST_P(BaseEdgeCase, ChargesAreExactly) {
    const BaseCase& c = GetParam();
    const Charge got = charge_calc(c.minutes, c.u_far, c.u_zone);
    for (int comp = 0; comp < 6; ++comp) {
        EXPECT_SAME_DOUBLE(got[comp], c.expected[comp]) << kCarrierNames[comp];
    }
}

// The published worked examples of the base charges.
INSTANTIATE_TEST_SUITE_P(
    BaseCharges, BaseEdgeCase,
    ::testing::Values(
        BaseCase{"Min3_Local_WeekdayDay", 3, 0, 0, {10, 20, 20, 20, 9, 19.8}},
        BaseCase{"Min0_Local_WeekdayDay", 0, 0, 0, {0, 0, 0, 0, 0, 5}},
        BaseCase{"Min0_1_Local_WeekdayDay", 0.1, 0, 0, {10, 10, 10, 10, 9, 5}},
        BaseCase{"Min1_5_Adj20_WeekdayDay", 1.5, 1, 0, {10, 10, 10, 10, 9, 9.9}},
        BaseCase{"Min1_6_Adj20_WeekdayDay", 1.6, 1, 0, {20, 20, 20, 20, 14.4, 10.56}},
        BaseCase{"Min2_Adj20_LateNight", 2, 1, 2, {10, 10, 10, 10, 9, 10}},
        BaseCase{"Min2_1_Adj20_LateNight", 2.1, 1, 2, {20, 20, 20, 20, 14.4, 10.5}},
        BaseCase{"Min3_Km170plus_LateNight", 3, 6, 2, {50, 50, 50, 50, 45, 30}},
        BaseCase{"MinNeg3_Local_WeekdayDay", -3, 0, 0, {-10, -20, -20, -20, -9, 5}},
        BaseCase{
            "Min3_0000000012_Local_WeekdayDay", 3.0000000012, 0, 0, {10, 20, 20, 20, 9, 20.46}},
        BaseCase{
            "Min3_00000000001_Local_WeekdayDay", 3.00000000001, 0, 0, {10, 20, 20, 20, 9, 19.8}}),
    CaseName{});

// Further rows worked out by hand from the built-in tariffs.
INSTANTIATE_TEST_SUITE_P(
    Derived, BaseEdgeCase,
    ::testing::Values(
        // KDD 100 units × 1.1 is the double just above 110, not 110.
        BaseCase{
            "Min10_Km30to60_WeekdayDay", 10, 3, 0, {140, 140, 140, 140, 126, 110.00000000000001}},
        // 東京電話's threshold in 土日夜間 is 90 seconds, as in 平日昼間.
        BaseCase{"Min1_5_Adj20_WeekendNight", 1.5, 1, 1, {10, 10, 10, 10, 9, 9.9}},
        BaseCase{"Min1_6_Adj20_WeekendNight", 1.6, 1, 1, {20, 20, 20, 20, 14.4, 10.56}},
        // A long adjacent call: seven units at 7.2 yen.
        BaseCase{"Min10_Adj20_WeekdayDay", 10, 1, 0, {70, 70, 70, 70, 50.4, 66}},
        // No 7.2-yen rule outside 隣接～20km.
        BaseCase{"Min3_Km20to30_WeekdayDay", 3, 2, 0, {40, 30, 30, 30, 27, 33}},
        // Negative adjacent call: not more than the threshold, so 9 yen a unit; floor towards −∞.
        BaseCase{"MinNeg3_Adj20_WeekdayDay", -3, 1, 0, {-20, -20, -20, -20, -18, 5}},
        // KDD exactly 5 yen is not below 5.
        BaseCase{"Min1_Local_LateNight", 1, 0, 2, {10, 10, 10, 10, 9, 5}},
        // Above the eight-nines margin: 1.00000002 NTT units are two.
        BaseCase{"Min3_00000006_Local_WeekdayDay", 3.00000006, 0, 0, {20, 30, 30, 30, 18, 20.46}},
        // Between the two margins: 30.000000005 KDD units are 31 with nine nines (they would be
        // 30 with eight), 1.00000000017 NTT units are one.
        BaseCase{
            "Min3_0000000005_Local_WeekdayDay", 3.0000000005, 0, 0, {10, 20, 20, 20, 9, 20.46}},
        // −0 minutes are 0 units (+0) and the KDD minimum.
        BaseCase{"MinNegZero_Local_WeekdayDay", -0.0, 0, 0, {0, 0, 0, 0, 0, 5}}),
    CaseName{});

struct CostCase {
    std::string name;
    double u_time;
    std::int16_t comp;
    std::int16_t u_zone;
    std::int16_t u_far;
    double expected;
};
TELVANA_TEST_PRINTS_NAME(CostCase)

class CostCalc : public PlanResetTestWithParam<CostCase> {};

TEST_P(CostCalc, StartedUnitsTimesUnitPrice) {
    const CostCase& c = GetParam();
    Table_set();
    EXPECT_SAME_DOUBLE(cost_calc(c.u_time, c.comp, c.u_zone, c.u_far), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    StartedUnits, CostCalc,
    ::testing::Values(CostCase{"ExactOneUnit_Ntt_Local", 3, 0, 0, 0, 10},
                      CostCase{"ExactTwoUnits_Ntt_Local", 6, 0, 0, 0, 20},
                      CostCase{"ExactFiveUnits_Teleway_Km170plus_LateNight", 3, 3, 2, 6, 50},
                      CostCase{"StartedUnit_Ddi_Km60to100", 1, 2, 0, 4, 30},
                      CostCase{"Fraction_JapanTelecom_Local", 0.1, 1, 0, 0, 10},
                      CostCase{"NineYenUnit_TokyoTelecom_Local", 3, 4, 0, 0, 9},
                      CostCase{"RemainderBelowEightNines_Ntt", 3.0000000012, 0, 0, 0, 10},
                      CostCase{"RemainderAboveEightNines_Ntt", 3.00000006, 0, 0, 0, 20},
                      CostCase{"Zero", 0, 0, 0, 0, 0}, CostCase{"NegativeZero", -0.0, 0, 0, 0, 0},
                      CostCase{"SmallNegativeIsZeroUnits", -0.1, 0, 0, 0, 0},
                      CostCase{"Neg3IsMinusOneUnit", -3, 0, 0, 0, -10},
                      CostCase{"Neg3_5IsMinusOneUnit", -3.5, 0, 0, 0, -10},
                      CostCase{"Neg6IsMinusTwoUnits", -6, 0, 0, 0, -20}),
    CaseName{});

class BaseCharges : public PlanResetTest {};

TEST_F(BaseCharges, Kdd10MinutesKm30to60IsJustAbove110) {
    const double kdd = charge_calc(10, 3, 0)[5];
    EXPECT_SAME_DOUBLE(kdd, 110.00000000000001);
    EXPECT_SAME_DOUBLE(kdd, std::nextafter(110.0, 200.0));
    EXPECT_NOT_SAME_DOUBLE(kdd, 110.0);
}

// 3.0000000012 minutes: 1.0000000004 NTT units (one, eight nines) but 30.000000012 KDD units
// (31, nine nines, 20.46 yen).
TEST_F(BaseCharges, EightNinesAndNineNinesMargins) {
    const Charge c = charge_calc(3.0000000012, 0, 0);
    EXPECT_SAME_DOUBLE(c[0], 10.0);
    EXPECT_SAME_DOUBLE(c[5], 20.46);
    EXPECT_SAME_DOUBLE(c[5], 31 * 0.66);
    // 3.00000000001 minutes: KDD too stays at 30 units.
    const Charge d = charge_calc(3.00000000001, 0, 0);
    EXPECT_SAME_DOUBLE(d[0], 10.0);
    EXPECT_SAME_DOUBLE(d[5], 19.8);
    EXPECT_SAME_DOUBLE(d[5], 30 * 0.66);
}

TEST_F(BaseCharges, ZeroMinutesCostNothingButKddMinimum) {
    const Charge c = charge_calc(0, 6, 0);
    for (int comp = 0; comp < 5; ++comp) {
        EXPECT_SAME_DOUBLE(c[comp], 0.0) << kCarrierNames[comp];
    }
    EXPECT_SAME_DOUBLE(c[5], 5.0);
}

// Negative minutes give negative charges (floor towards −∞; −5 minutes are at least one unit
// in every band); KDD is raised to 5.
TEST_F(BaseCharges, NegativeMinutes) {
    for (std::int16_t f = 0; f < kFarBands; ++f) {
        for (std::int16_t z = 0; z < kZoneBands; ++z) {
            SCOPED_TRACE(std::string(far_name(f)) + "_" + zone_name(z));
            const Charge c = charge_calc(-5, f, z);
            for (int comp = 0; comp < 5; ++comp) {
                EXPECT_LT(c[comp], 0) << kCarrierNames[comp];
            }
            EXPECT_SAME_DOUBLE(c[5], 5.0);
        }
    }
}

// The KDD minimum: a charge below 5 becomes 5, 5 and above stay.
TEST_F(BaseCharges, KddFiveYenMinimum) {
    EXPECT_SAME_DOUBLE(charge_calc(0.7, 0, 0)[5], 5.0);  // 7 units × 0.66 = 4.62
    EXPECT_SAME_DOUBLE(charge_calc(0.8, 0, 0)[5], 5.28); // 8 units × 0.66
    EXPECT_SAME_DOUBLE(charge_calc(1, 0, 2)[5], 5.0);    // 10 units × 0.5, exactly 5
    EXPECT_SAME_DOUBLE(charge_calc(-100, 6, 0)[5], 5.0);
}

// 東京電話's threshold: more than T seconds (90, or 120 in 深夜), not T itself.
TEST_F(BaseCharges, TokyoTelecomAdjacentThreshold) {
    EXPECT_SAME_DOUBLE(charge_calc(1.5, 1, 0)[4], 9.0);
    EXPECT_SAME_DOUBLE(charge_calc(1.6, 1, 0)[4], 14.4);
    EXPECT_SAME_DOUBLE(charge_calc(1.5, 1, 1)[4], 9.0);
    EXPECT_SAME_DOUBLE(charge_calc(2, 1, 2)[4], 9.0);
    EXPECT_SAME_DOUBLE(charge_calc(2.1, 1, 2)[4], 14.4);
    // Only in 隣接～20km.
    EXPECT_SAME_DOUBLE(charge_calc(1.6, 0, 0)[4], 9.0);
    EXPECT_SAME_DOUBLE(charge_calc(1.6, 2, 0)[4], 18.0);
}

// Two calculations with equal inputs and equal plans are bit-identical, whatever ran between.
TEST_F(BaseCharges, EqualCalculationsAreBitIdentical) {
    const double minutes[] = {-3, 0, 0.1, 1.6, 3, 3.0000000012, 10, 10.5, 12, 123.456};
    const PlanList records[] = {{}, {{1, 1}}, {{1, 2}, {0, 10}}, {{4, 99}, {5, 25}, {6, 10}}};
    for (const PlanList& rec : records) {
        for (double m : minutes) {
            for (std::int16_t f = 0; f < kFarBands; ++f) {
                for (std::int16_t z = 0; z < kZoneBands; ++z) {
                    set_plans(rec);
                    const Charge first = charge_calc(m, f, z);
                    // Something different between: other inputs, other plans.
                    set_plans({{1, 1}, {0, 31}, {2, 25}, {3, 5}, {5, 15}});
                    charge_calc(7.77, static_cast<std::int16_t>(6 - f), 2);
                    set_plans(rec);
                    const Charge second = charge_calc(m, f, z);
                    for (int comp = 0; comp < 6; ++comp) {
                        EXPECT_SAME_DOUBLE(second[comp], first[comp])
                            << kCarrierNames[comp] << " minutes " << describe(m) << " "
                            << far_name(f) << " " << zone_name(z);
                    }
                }
            }
        }
    }
}

} // namespace
