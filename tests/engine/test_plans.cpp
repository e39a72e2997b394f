// The plan selection record, the plan catalogue and the plan discounts, and the check of the
// whole calculation against an independent reference (reference_charge.h).

#include "engine/charge.h"
#include "engine/plan.h"
#include "engine/tariff.h"
#include "engine_test_support.h"
#include "reference_charge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace telvana;
using namespace telvana_test;

// plan_opt as it stands when the program starts (this initialiser runs before main; plan_opt
// itself is constant-initialised, so it is already in its start state here).
const PlanRecord kPlanOptAtStart = plan_opt;

class PlanRecordTest : public PlanResetTest {};

// Every run starts with no plan in any slot (+0.0 in all eight), so a calculation made before
// the dialog was ever opened applies no plan.
TEST_F(PlanRecordTest, AllSlotsAreZeroAtStart) {
    for (int k = 0; k < kPlanSlots; ++k) {
        EXPECT_SAME_DOUBLE(kPlanOptAtStart[k], 0.0) << "slot " << k;
    }
    plan_opt = kPlanOptAtStart;
    for (double m : {0.1, 3.0, 12.0}) {
        for (std::int16_t f = 0; f < kFarBands; ++f) {
            for (std::int16_t z = 0; z < kZoneBands; ++z) {
                const Charge got = charge_calc(m, f, z);
                const Charge base = reference::charge(m, f, z, PlanRecord{});
                for (int c = 0; c < 6; ++c) {
                    EXPECT_SAME_DOUBLE(got[c], base[c])
                        << kCarrierNames[c] << " " << m << " " << f << " " << z;
                }
            }
        }
    }
}

TEST_F(PlanRecordTest, EightSlots) {
    EXPECT_EQ(kPlanSlots, 8);
    EXPECT_EQ(plan_opt.size(), 8u);
}

struct CatalogRow {
    std::string name; // test name
    int slot;
    double code;
    const char* plan; // the dialog's plan name, UTF-8
};
TELVANA_TEST_PRINTS_NAME(CatalogRow)

// The plan catalogue, in the dialog's order top to bottom within each slot.
const std::vector<CatalogRow> kCatalog = {
    {"Slot0_TeleChoice10", 0, 10, "テレチョイス10・テレワイズ10"},
    {"Slot0_TeleChoice15", 0, 15, "テレチョイス15・テレワイズ15"},
    {"Slot0_TeleChoice30", 0, 30, "テレチョイス30"},
    {"Slot0_Shaberich40", 0, 40, "シャベリッチ"},
    {"Slot0_HomeWaribiki25", 0, 25, "ホーム割引"},
    {"Slot0_OcnHomePack31", 0, 31, "OCNホームパック"},
    {"Slot1_TimePlus1", 1, 1, "タイムプラス"},
    {"Slot1_AreaPlus2", 1, 2, "エリアプラス"},
    {"Slot2_KyokubanWide25", 2, 25, "局番割引ワイド"},
    {"Slot2_JWans10", 2, 10, "Jワンズ10"},
    {"Slot2_JWans15Family", 2, 15, "Jワンズ15・ファミリー"},
    {"Slot3_Year2to3_3", 3, 3, "2年～3年"},
    {"Slot3_Year3to4_4", 3, 4, "3年～4年"},
    {"Slot3_Year4plus_5", 3, 5, "4年以上"},
    {"Slot4_DanzenTalk25", 4, 25, "だんぜんトーク"},
    {"Slot4_DanzenHiruwari99", 4, 99, "だんぜん昼割"},
    {"Slot4_DdiPlan1_10", 4, 10, "DDI割引プラン1"},
    {"Slot4_DdiPlan2_12_5", 4, 12.5, "DDI割引プラン2"},
    {"Slot4_DdiPlan3_15", 4, 15, "DDI割引プラン3"},
    {"Slot5_Heartline25", 5, 25, "ハートライン長でん割引"},
    {"Slot5_TelewaySaver10", 5, 10, "テレウェイセイバー10"},
    {"Slot5_TelewaySaver15", 5, 15, "テレウェイセイバー15"},
    {"Slot6_KddKakedoku10", 6, 10, "KDDかけどくパック"},
    {"Slot7_Month1toYear1_1", 7, 1, "1ヶ月～1年"},
    {"Slot7_Year1to2_3", 7, 3, "1年～2年"},
    {"Slot7_Year2to3_4", 7, 4, "2年～3年"},
    {"Slot7_Year3plus_5", 7, 5, "3年以上"},
};

class Catalog : public PlanResetTestWithParam<CatalogRow> {};

TEST_P(Catalog, EntryMatchesCatalog) {
    const CatalogRow& r = GetParam();
    const auto it = std::find_if(kCatalog.begin(), kCatalog.end(),
                                 [&](const CatalogRow& x) { return x.name == r.name; });
    const auto index = static_cast<std::size_t>(it - kCatalog.begin());
    ASSERT_LT(index, plan_catalog.size());
    const PlanEntry& e = plan_catalog[index];
    EXPECT_EQ(e.slot, r.slot);
    EXPECT_SAME_DOUBLE(e.code, r.code);
    EXPECT_STREQ(e.name, r.plan);
    EXPECT_TRUE(plan_code_valid(r.slot, r.code));
}

INSTANTIATE_TEST_SUITE_P(PlanCatalog, Catalog, ::testing::ValuesIn(kCatalog), CaseName{});

TEST_F(PlanRecordTest, CatalogHasTwentySevenEntries) {
    EXPECT_EQ(plan_catalog.size(), kCatalog.size());
}

TEST_F(PlanRecordTest, GroupNames) {
    const char* const expected[8] = {
        "NTT(1)",       "NTT(2)",         "0088日本テレコム", "0088日本テレコム 年々割引",
        "0077第二電電", "0070テレウェイ", "001 KDD",          "0077第二電電 だんぜん年割"};
    for (int k = 0; k < 8; ++k) {
        EXPECT_STREQ(plan_group_names[k], expected[k]) << "slot " << k;
    }
}

// Every slot accepts exactly 0 and the codes of its plans, compared by exact equality.
TEST_F(PlanRecordTest, CodeValidityByExactEquality) {
    const std::set<double> valid[8] = {
        {0, 10, 15, 25, 30, 31, 40}, {0, 1, 2},       {0, 10, 15, 25}, {0, 3, 4, 5},
        {0, 10, 12.5, 15, 25, 99},   {0, 10, 15, 25}, {0, 10},         {0, 1, 3, 4, 5},
    };
    const double candidates[] = {0,
                                 1,
                                 2,
                                 3,
                                 4,
                                 5,
                                 10,
                                 12.5,
                                 15,
                                 20,
                                 25,
                                 30,
                                 31,
                                 40,
                                 99,
                                 100,
                                 -10,
                                 0.5,
                                 std::nextafter(12.5, 13.0),
                                 std::nextafter(12.5, 12.0),
                                 std::nextafter(10.0, 11.0)};
    for (int slot = 0; slot < 8; ++slot) {
        for (double code : candidates) {
            EXPECT_EQ(plan_code_valid(slot, code), valid[slot].count(code) == 1)
                << "slot " << slot << " code " << describe(code);
        }
    }
    // Slot 7 has no code 2.
    EXPECT_FALSE(plan_code_valid(7, 2));
    EXPECT_FALSE(plan_code_valid(-1, 0));
    EXPECT_FALSE(plan_code_valid(8, 0));
}

struct PlanCase {
    std::string name;
    double minutes;
    std::int16_t u_far;
    std::int16_t u_zone;
    PlanRecord plans;
    int comp;
    double expected;
};
TELVANA_TEST_PRINTS_NAME(PlanCase)

PlanCase row(std::string name, double minutes, std::int16_t u_far, std::int16_t u_zone,
             PlanList plans, int comp, double expected) {
    return {std::move(name), minutes, u_far, u_zone, record_of(plans), comp, expected};
}

enum { kNtt = 0, kJt = 1, kDdi = 2, kTw = 3, kTt = 4, kKdd = 5 };

class PlanEdgeCase : public PlanResetTestWithParam<PlanCase> {};

TEST_P(PlanEdgeCase, ChargeIsExactly) {
    const PlanCase& c = GetParam();
    plan_opt = c.plans;
    EXPECT_SAME_DOUBLE(charge_calc(c.minutes, c.u_far, c.u_zone)[c.comp], c.expected)
        << kCarrierNames[c.comp];
}

// The reference reproduces the published figures too (a check of the reference itself).
TEST_P(PlanEdgeCase, ReferenceAgrees) {
    const PlanCase& c = GetParam();
    EXPECT_SAME_DOUBLE(reference::charge(c.minutes, c.u_far, c.u_zone, c.plans)[c.comp], c.expected)
        << kCarrierNames[c.comp];
}

// The published worked examples of the plan discounts ("a / b" examples split in two rows).
INSTANTIATE_TEST_SUITE_P(
    PlanDiscounts, PlanEdgeCase,
    ::testing::Values(
        row("Min5_Local_WeekdayDay_None_Ntt", 5, 0, 0, {}, kNtt, 20),
        row("Min5_Local_WeekdayDay_TimePlus_Ntt", 5, 0, 0, {{1, 1}}, kNtt, 10),
        row("Min7_Local_LateNight_None_Ntt", 7, 0, 2, {}, kNtt, 20),
        row("Min7_Local_LateNight_TimePlus_Ntt", 7, 0, 2, {{1, 1}}, kNtt, 10),
        row("Min5_Adj20_WeekdayDay_TimePlus_Ntt", 5, 1, 0, {{1, 1}}, kNtt, 40),
        row("Min3_Adj20_WeekdayDay_None_Ntt", 3, 1, 0, {}, kNtt, 20),
        row("Min3_Adj20_WeekdayDay_AreaPlus_Ntt", 3, 1, 0, {{1, 2}}, kNtt, 10),
        row("Min3_Adj20_WeekdayDay_TeleChoice10_Ntt", 3, 1, 0, {{0, 10}}, kNtt, 18),
        row("Min3_Adj20_WeekdayDay_AreaPlus_TeleChoice10_Ntt", 3, 1, 0, {{1, 2}, {0, 10}}, kNtt,
            10),
        row("Min3_Local_WeekdayDay_TeleChoice10_Ntt", 3, 0, 0, {{0, 10}}, kNtt, 10),
        row("Min3_Local_WeekdayDay_Ocn31_Ntt", 3, 0, 0, {{0, 31}}, kNtt, 10),
        row("Min3_Adj20_WeekdayDay_Ocn31_Ntt", 3, 1, 0, {{0, 31}}, kNtt, 14),
        row("Min3_Adj20_WeekdayDay_JWans15_Year5_JapanTelecom", 3, 1, 0, {{2, 15}, {3, 5}}, kJt,
            15.999999999999998),
        row("Min3_Adj20_WeekdayDay_DdiPlan2_12_5_Year3_Ddi", 3, 1, 0, {{4, 12.5}, {7, 3}}, kDdi,
            16.9),
        row("Min3_Km30to60_WeekdayDay_None_Ddi", 3, 3, 0, {}, kDdi, 40),
        row("Min3_Km30to60_WeekdayDay_Hiruwari99_Ddi", 3, 3, 0, {{4, 99}}, kDdi, 22.5),
        row("Min3_Km30to60_WeekdayDay_Hiruwari99_Year5_Ddi", 3, 3, 0, {{4, 99}, {7, 5}}, kDdi,
            22.5),
        row("Min3_Km30to60_LateNight_Hiruwari99_Ddi", 3, 3, 2, {{4, 99}}, kDdi, 22.5),
        row("Min3_Local_WeekdayDay_Saver15_Teleway", 3, 0, 0, {{5, 15}}, kTw, 17),
        row("Min3_Local_WeekdayDay_Heartline25_Teleway", 3, 0, 0, {{5, 25}}, kTw, 16),
        row("Min10_Local_WeekdayDay_Heartline25_Teleway", 10, 0, 0, {{5, 25}}, kTw, 56),
        row("Min10_5_Local_WeekdayDay_None_Teleway", 10.5, 0, 0, {}, kTw, 70),
        row("Min10_5_Local_WeekdayDay_Heartline25_Teleway", 10.5, 0, 0, {{5, 25}}, kTw, 63),
        row("Min12_Local_WeekdayDay_None_Teleway", 12, 0, 0, {}, kTw, 80),
        row("Min12_Local_WeekdayDay_Heartline25_Teleway", 12, 0, 0, {{5, 25}}, kTw, 70),
        row("Min12_Adj20_WeekdayDay_AreaPlus_Heartline25_Teleway", 12, 1, 0, {{1, 2}, {5, 25}}, kTw,
            70),
        row("Min12_Adj20_WeekdayDay_AreaPlus_Heartline25_Ntt", 12, 1, 0, {{1, 2}, {5, 25}}, kNtt,
            40),
        row("Min0_1_Local_WeekdayDay_Kakedoku10_Kdd", 0.1, 0, 0, {{6, 10}}, kKdd, 4.5),
        row("Min3_Local_WeekdayDay_Kakedoku10_Kdd", 3, 0, 0, {{6, 10}}, kKdd, 17.82),
        // The pair slot 0 = 10, slot 1 = 1, each step applying its own code.
        row("Min3_Local_WeekdayDay_TimePlus_TeleChoice10_Ntt", 3, 0, 0, {{1, 1}, {0, 10}}, kNtt,
            10),
        row("Min3_Adj20_WeekdayDay_TimePlus_TeleChoice10_Ntt", 3, 1, 0, {{1, 1}, {0, 10}}, kNtt,
            18)),
    CaseName{});

// Edge cases of the plan codes, and further rows worked out by hand from the plan rules.
INSTANTIATE_TEST_SUITE_P(
    Derived, PlanEdgeCase,
    ::testing::Values(
        // Slot 0 = 25, slot 2 = 25 and slot 4 = 25 are plain 25 % discounts.
        row("Min3_Adj20_WeekdayDay_HomeWaribiki25_Ntt", 3, 1, 0, {{0, 25}}, kNtt, 15),
        row("Min3_Adj20_WeekdayDay_KyokubanWide25_JapanTelecom", 3, 1, 0, {{2, 25}}, kJt, 15),
        row("Min3_Adj20_WeekdayDay_DanzenTalk25_Ddi", 3, 1, 0, {{4, 25}}, kDdi, 15),
        // 12.5 is 12.5 %.
        row("Min3_Adj20_WeekdayDay_DdiPlan2_12_5_Ddi", 3, 1, 0, {{4, 12.5}}, kDdi, 17.5),
        // DDI's year points in the same order as 日本テレコム's.
        row("Min3_Adj20_WeekdayDay_DdiPlan3_15_Year5_Ddi", 3, 1, 0, {{4, 15}, {7, 5}}, kDdi,
            15.999999999999998),
        // 10 + 3 points: 20 × 0.87.
        row("Min3_Adj20_WeekdayDay_JWans10_Year3_JapanTelecom", 3, 1, 0, {{2, 10}, {3, 3}}, kJt,
            17.4),
        // だんぜん昼割 in 土日夜間 uses its own band: three 60-s units at 75 %.
        row("Min3_Km30to60_WeekendNight_Hiruwari99_Ddi", 3, 3, 1, {{4, 99}}, kDdi, 22.5),
        // だんぜん昼割 in 平日昼間 市内: 90-s 土日夜間 units (two) at 75 %.
        row("Min3_Local_WeekdayDay_Hiruwari99_Ddi", 3, 0, 0, {{4, 99}}, kDdi, 15),
        // エリアプラス only for 隣接～20km.
        row("Min3_Km20to30_WeekdayDay_AreaPlus_Ntt", 3, 2, 0, {{1, 2}}, kNtt, 40),
        row("Min3_Km20to30_WeekdayDay_AreaPlus_TeleChoice10_Ntt", 3, 2, 0, {{1, 2}, {0, 10}}, kNtt,
            36),
        // タイムプラス in 土日夜間 (300 s) and its effect on 市内 only.
        row("Min5_Local_WeekendNight_TimePlus_Ntt", 5, 0, 1, {{1, 1}}, kNtt, 10),
        row("Min5_01_Local_WeekdayDay_TimePlus_Ntt", 5.01, 0, 0, {{1, 1}}, kNtt, 20),
        // Heartline just above 10 minutes: the rest is one started unit of its own.
        row("Min10_000001_Adj20_WeekdayDay_Heartline25_Teleway", 10.000001, 1, 0, {{5, 25}}, kTw,
            63),
        row("Min10_Adj20_WeekdayDay_Heartline25_Teleway", 10, 1, 0, {{5, 25}}, kTw, 56),
        // A value the dialog never writes is used as a percentage.
        row("Min3_Adj20_WeekdayDay_Slot0_20_Ntt", 3, 1, 0, {{0, 20}}, kNtt, 16),
        row("Min3_Local_WeekdayDay_Slot5_50_Teleway", 3, 0, 0, {{5, 50}}, kTw, 10),
        // 5-yen minimum before the KDD discount, for 0 and negative minutes too.
        row("Min0_Local_WeekdayDay_Kakedoku10_Kdd", 0, 0, 0, {{6, 10}}, kKdd, 4.5),
        row("MinNeg3_Km170plus_WeekdayDay_Kakedoku10_Kdd", -3, 6, 0, {{6, 10}}, kKdd, 4.5)),
    CaseName{});

class PlanDiscounts : public PlanResetTest {};

// OCNホームパック (31) is 30 % off (NTT 14), never 31 % (13.8).
TEST_F(PlanDiscounts, Ocn31IsThirtyPercent) {
    set_plans({{0, 31}});
    const double ntt = charge_calc(3, 1, 0)[0];
    EXPECT_SAME_DOUBLE(ntt, 14.0);
    EXPECT_SAME_DOUBLE(ntt, 20 * (1 - 0.3));
    EXPECT_NOT_SAME_DOUBLE(ntt, 20 * (1 - 31.0 / 100));
    // And no percentage at all for 市内.
    EXPECT_SAME_DOUBLE(charge_calc(3, 0, 0)[0], 10.0);
}

// ハートライン長でん割引 (slot 5 = 25) is its own rule, not 25 % off.
TEST_F(PlanDiscounts, Heartline25IsTheRuleNotTwentyFivePercent) {
    set_plans({{5, 25}});
    const double tw12 = charge_calc(12, 0, 0)[3];
    EXPECT_SAME_DOUBLE(tw12, 70.0);                // 7 units × 10 × 0.8 + 2 units × 10 × 0.7
    EXPECT_NOT_SAME_DOUBLE(tw12, 80 * (1 - 0.25)); // 60
    // Exactly 10 minutes: the whole charge at 80 %.
    EXPECT_SAME_DOUBLE(charge_calc(10, 0, 0)[3], 56.0);
    // 10.5 minutes: the two parts hold eight units, the whole call seven.
    EXPECT_SAME_DOUBLE(charge_calc(10.5, 0, 0)[3], 63.0);
    // 10 minutes or less, negative included: × 0.8.
    EXPECT_SAME_DOUBLE(charge_calc(-3, 0, 0)[3], -16.0);
}

// だんぜん昼割 (slot 4 = 99) is its own rule, not 99 %; slot 7 then has no effect.
TEST_F(PlanDiscounts, Hiruwari99IsTheRuleNotNinetyNinePercent) {
    set_plans({{4, 99}});
    const double ddi = charge_calc(3, 3, 0)[2];
    EXPECT_SAME_DOUBLE(ddi, 22.5);
    EXPECT_NOT_SAME_DOUBLE(ddi, 40 * (1 - 0.99));
    for (double year : {1.0, 3.0, 4.0, 5.0}) {
        plan_opt[7] = year;
        EXPECT_SAME_DOUBLE(charge_calc(3, 3, 0)[2], 22.5) << "slot 7 = " << year;
    }
}

// DDI割引プラン2 is 12.5 % (× 0.875, exact), with the year points after it.
TEST_F(PlanDiscounts, TwelveAndAHalf) {
    set_plans({{4, 12.5}});
    EXPECT_SAME_DOUBLE(charge_calc(3, 1, 0)[2], 17.5);
    EXPECT_SAME_DOUBLE(charge_calc(12, 6, 0)[2], 360 * 0.875); // 36 units of 20 s
    plan_opt[7] = 3;
    EXPECT_SAME_DOUBLE(charge_calc(3, 1, 0)[2], 16.9);
}

// The year-discount points are subtracted after the plan's percentage: (1 − 15/100) − 5/100 is
// the double just below 0.8, not 1 − (15 + 5)/100 = 0.8.
TEST_F(PlanDiscounts, YearPointsOrder) {
    const double factor = (1 - 15.0 / 100) - 5.0 / 100;
    EXPECT_SAME_DOUBLE(factor, 0.7999999999999999);
    EXPECT_SAME_DOUBLE(factor, std::nextafter(0.8, 0.0));
    EXPECT_SAME_DOUBLE(1 - (15.0 + 5.0) / 100, 0.8);

    set_plans({{2, 15}, {3, 5}});
    const double jt = charge_calc(3, 1, 0)[1];
    EXPECT_SAME_DOUBLE(jt, 15.999999999999998);
    EXPECT_SAME_DOUBLE(jt, 20 * factor);
    EXPECT_NOT_SAME_DOUBLE(jt, 16.0);

    set_plans({{4, 15}, {7, 5}});
    EXPECT_SAME_DOUBLE(charge_calc(3, 1, 0)[2], 15.999999999999998);
}

// The 5-yen KDD minimum comes before the KDD discount: 4.5, not 5.
TEST_F(PlanDiscounts, KddMinimumBeforeDiscount) {
    set_plans({{6, 10}});
    EXPECT_SAME_DOUBLE(charge_calc(0.1, 0, 0)[5], 4.5);
    EXPECT_SAME_DOUBLE(charge_calc(0, 3, 2)[5], 4.5);
    EXPECT_SAME_DOUBLE(charge_calc(-3, 0, 0)[5], 4.5);
    EXPECT_SAME_DOUBLE(charge_calc(3, 0, 0)[5], 17.82);
}

// A pair the dialog can leave behind ("タイムプラス" then "テレチョイス10"): slot 0 = 10 and
// slot 1 = 1, both applied.
TEST_F(PlanDiscounts, PlanPairLeftByTheDialogAppliesBoth) {
    set_plans({{0, 10}, {1, 1}});
    EXPECT_SAME_DOUBLE(charge_calc(3, 0, 0)[0], 10.0); // one 300-s unit, no % for 市内
    EXPECT_SAME_DOUBLE(charge_calc(5, 0, 0)[0], 10.0);
    EXPECT_SAME_DOUBLE(charge_calc(3, 1, 0)[0], 18.0); // two 90-s units, 10 % off
    // The record is left as it was.
    EXPECT_SAME_DOUBLE(plan_opt[0], 10.0);
    EXPECT_SAME_DOUBLE(plan_opt[1], 1.0);
    // The same with エリアプラス: no percentage after the band became 市内.
    set_plans({{0, 10}, {1, 2}});
    EXPECT_SAME_DOUBLE(charge_calc(3, 1, 0)[0], 10.0);
    EXPECT_SAME_DOUBLE(charge_calc(3, 2, 0)[0], 36.0);
}

// The working band set by エリアプラス lasts to the end of its calculation only.
TEST_F(PlanDiscounts, WorkingBandStartsAfreshEachCalculation) {
    set_plans({{1, 2}, {0, 10}});
    EXPECT_SAME_DOUBLE(charge_calc(3, 1, 0)[0], 10.0);
    EXPECT_SAME_DOUBLE(charge_calc(3, 4, 0)[0], 70 * (1 - 0.1)); // 180/26 → 7 units, 10 % off
    plan_opt[1] = 0;
    EXPECT_SAME_DOUBLE(charge_calc(3, 1, 0)[0], 18.0);
}

// The steps never write plan_opt.
TEST_F(PlanDiscounts, CalculationsDoNotWriteThePlanRecord) {
    const PlanRecord records[] = {
        record_of({{0, 31}, {1, 2}, {2, 15}, {3, 5}, {4, 99}, {5, 25}, {6, 10}, {7, 5}}),
        record_of({{0, 10}, {1, 1}, {4, 12.5}})};
    for (const PlanRecord& r : records) {
        plan_opt = r;
        for (double m : {-3.0, 0.0, 3.0, 12.0}) {
            for (std::int16_t f = 0; f < kFarBands; ++f) {
                for (std::int16_t z = 0; z < kZoneBands; ++z) {
                    charge_calc(m, f, z);
                    for (int k = 0; k < kPlanSlots; ++k) {
                        EXPECT_SAME_DOUBLE(plan_opt[k], r[k]) << "slot " << k;
                    }
                }
            }
        }
    }
}

struct RecordCase {
    std::string name;
    PlanRecord plans;
};
TELVANA_TEST_PRINTS_NAME(RecordCase)

RecordCase rec(std::string name, PlanList plans) { return {std::move(name), record_of(plans)}; }

std::vector<RecordCase> reference_records() {
    std::vector<RecordCase> v;
    v.push_back(rec("NoPlan", {}));
    for (const CatalogRow& c : kCatalog) {
        v.push_back({"Only_" + c.name, record_of({{c.slot, c.code}})});
    }
    const std::vector<RecordCase> combos = {
        rec("TimePlus_TeleChoice10", {{1, 1}, {0, 10}}),
        rec("TimePlus_Ocn31", {{1, 1}, {0, 31}}),
        rec("AreaPlus_TeleChoice15", {{1, 2}, {0, 15}}),
        rec("AreaPlus_Ocn31", {{1, 2}, {0, 31}}),
        rec("AreaPlus_Heartline25", {{1, 2}, {5, 25}}),
        rec("AreaPlus_Hiruwari99", {{1, 2}, {4, 99}}),
        rec("JWans15_Year5", {{2, 15}, {3, 5}}),
        rec("KyokubanWide25_Year3", {{2, 25}, {3, 3}}),
        rec("JWans10_Year4", {{2, 10}, {3, 4}}),
        rec("DdiPlan2_Year3", {{4, 12.5}, {7, 3}}),
        rec("DdiPlan2_Year1", {{4, 12.5}, {7, 1}}),
        rec("DanzenTalk25_Year5", {{4, 25}, {7, 5}}),
        rec("Hiruwari99_Year5", {{4, 99}, {7, 5}}),
        rec("DdiYear4Only", {{7, 4}}),
        rec("AllRules", {{0, 31}, {1, 2}, {2, 15}, {3, 5}, {4, 99}, {5, 25}, {6, 10}, {7, 5}}),
        rec("TimePlusRules", {{0, 25}, {1, 1}, {2, 25}, {3, 4}, {4, 99}, {5, 25}, {6, 10}, {7, 1}}),
        rec("AllPercentages", {{0, 40}, {2, 10}, {3, 4}, {4, 12.5}, {5, 15}, {6, 10}, {7, 1}}),
        rec("TimePlusPercentages",
            {{0, 30}, {1, 1}, {2, 25}, {3, 3}, {4, 15}, {5, 10}, {6, 10}, {7, 4}}),
        // Values the dialog never writes are used as percentages.
        rec("UnexpectedValues", {{0, 7}, {2, 33}, {3, 2}, {4, 50}, {5, 100}, {6, 3}, {7, 2}}),
    };
    v.insert(v.end(), combos.begin(), combos.end());
    return v;
}

std::vector<double> reference_minutes() {
    std::vector<double> m = {
        -120,         -12,           -10.5,      -5,         -3, -0.1, -0.0,  0,  1e-9, 1e-7, 0.05,
        0.1,          0.3,           0.5,        0.7,        1,  1.5,  1.6,   2,  2.1,  2.5,  3,
        3.0000000012, 3.00000000001, 3.00000003, 3.00000006, 4,  5,    5.01,  6,  7,    7.5,  9.99,
        10,           10.000000001,  10.000001,  10.5,       11, 12,   12.34, 15, 20,   30,   59.99,
        60,           123.456,       1000,       1e6};
    // Exact multiples of every unit length of the built-in tariffs (タイムプラス's included) and of
    // KDD's six seconds: k units of L seconds are k × L / 60 minutes.
    const double lengths[] = {6, 20, 26, 30, 36, 45, 60, 75, 90, 120, 180, 225, 240, 300, 420};
    for (double len : lengths) {
        for (double k : {1.0, 2.0, 3.0, 7.0, 13.0, 40.0}) {
            m.push_back(k * len / 60);
        }
    }
    // The doubles nearest the margin of each unit length, where the floor turns over: (k + 1e-8)
    // units of L seconds (1e-9 for KDD's six seconds), and the same beyond the first ten minutes
    // for ハートライン. A different order of the operations of cost_calc rounds differently here
    // and moves the turning point by an ulp or two; ±8 ulps cover it.
    auto around = [&m](double centre) {
        double up = centre;
        double down = centre;
        m.push_back(centre);
        for (int i = 0; i < 8; ++i) {
            up = std::nextafter(up, 1e300);
            down = std::nextafter(down, -1e300);
            m.push_back(up);
            m.push_back(down);
        }
    };
    for (double len : lengths) {
        const double fraction = len == 6 ? 1e-9 : 1e-8;
        for (double k : {1.0, 2.0, 3.0, 10.0, 37.0}) {
            around((k + fraction) * len / 60);
        }
        for (double k : {0.0, 1.0, 2.0}) {
            around(10 + (k + fraction) * len / 60);
        }
    }
    // 東京電話's thresholds (90 and 120 seconds) and ハートライン's ten minutes.
    around(1.5);
    around(2);
    around(10);
    return m;
}

class ReferenceCheck : public PlanResetTestWithParam<RecordCase> {};

TEST_P(ReferenceCheck, ChargeCalcEqualsTheReference) {
    const RecordCase& rc = GetParam();
    int compared = 0;
    int mismatches = 0;
    static const std::vector<double> grid = reference_minutes();
    for (double m : grid) {
        for (std::int16_t f = 0; f < kFarBands; ++f) {
            for (std::int16_t z = 0; z < kZoneBands; ++z) {
                plan_opt = rc.plans;
                const Charge got = charge_calc(m, f, z);
                const Charge want = reference::charge(m, f, z, rc.plans);
                for (int c = 0; c < 6; ++c) {
                    ++compared;
                    if (bits(got[c]) != bits(want[c])) {
                        if (++mismatches <= 20) {
                            ADD_FAILURE()
                                << kCarrierNames[c] << ", minutes " << describe(m) << ", "
                                << far_name(f) << ", " << zone_name(z) << ": engine "
                                << describe(got[c]) << ", reference " << describe(want[c]);
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << "of " << compared << " figures";
    EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(AllBands, ReferenceCheck, ::testing::ValuesIn(reference_records()),
                         CaseName{});

} // namespace

// A choice as the options dialog makes it: the two NTT groups clear each other in the three
// couplings, and every other choice writes its own slot only.
struct ChoiceRow {
    const char* name;
    telvana::PlanRecord before;
    int slot;
    double code;
    telvana::PlanRecord after;
};

class PlanChoice : public ::testing::TestWithParam<ChoiceRow> {};

TEST_P(PlanChoice, WritesAsTheDialog) {
    telvana::PlanRecord record = GetParam().before;
    telvana::choose_plan(record, GetParam().slot, GetParam().code);
    EXPECT_EQ(record, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Couplings, PlanChoice,
    ::testing::Values(
        ChoiceRow{
            "TimePlusClearsNtt1", {10, 0, 25, 0, 0, 0, 0, 0}, 1, 1, {0, 1, 25, 0, 0, 0, 0, 0}},
        ChoiceRow{"AreaPlusClearsNtt1", {15, 1, 0, 0, 0, 0, 0, 0}, 1, 2, {0, 2, 0, 0, 0, 0, 0, 0}},
        ChoiceRow{
            "ShaberichClearsNtt2", {0, 2, 0, 0, 0, 0, 0, 0}, 0, 40, {40, 0, 0, 0, 0, 0, 0, 0}},
        ChoiceRow{"Ntt1PlanKeepsNtt2", {0, 1, 0, 0, 0, 0, 0, 0}, 0, 10, {10, 1, 0, 0, 0, 0, 0, 0}},
        ChoiceRow{"Ntt2NoneKeepsNtt1", {40, 0, 0, 0, 0, 0, 0, 0}, 1, 0, {40, 0, 0, 0, 0, 0, 0, 0}},
        ChoiceRow{
            "OtherSlotOnly", {40, 0, 0, 0, 0, 0, 0, 0}, 4, 12.5, {40, 0, 0, 0, 12.5, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });
