// Tariff tables: rate_tbl, unit_tbl and Table_set.

#include "engine/charge.h"
#include "engine/plan.h"
#include "engine/tariff.h"
#include "engine_test_support.h"
#include "reference_charge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace telvana;
using namespace telvana_test;

// One (u_far, u_zone) cell of the four tariff tables of 2000-04-11, as published (the reference
// calculation's copy).
struct RateRow {
    std::string name;
    std::int16_t u_far;
    std::int16_t u_zone;
    double ntt;   // comp 0, seconds per 10-yen unit
    double jt;    // comp 1 (and 2, 3), seconds per 10-yen unit
    double ttnet; // comp 4, seconds per 9-yen unit
    double kdd;   // comp 5, yen per six-second unit
};
TELVANA_TEST_PRINTS_NAME(RateRow)

std::vector<RateRow> rate_rows() {
    std::vector<RateRow> rows;
    for (std::int16_t f = 0; f < 7; ++f) {
        for (std::int16_t z = 0; z < 3; ++z) {
            rows.push_back({std::string(far_name(f)) + "_" + zone_name(z), f, z,
                            reference::kNttSeconds[f][z], reference::kJapanTelecomSeconds[f][z],
                            reference::kTokyoTelecomSeconds[f][z], reference::kKddYen[f][z]});
        }
    }
    return rows;
}

void poison_tables() {
    for (auto& far : rate_tbl) {
        for (auto& zone : far) {
            for (double& e : zone) {
                e = std::numeric_limits<double>::quiet_NaN();
            }
        }
    }
    for (std::int16_t& u : unit_tbl) {
        u = -1;
    }
}

void expect_row(const RateRow& r) {
    const auto& cell = rate_tbl[r.u_far][r.u_zone];
    const double published[kCarriers] = {r.ntt, r.jt, r.jt, r.jt, r.ttnet, r.kdd};
    for (int comp = 0; comp < kCarriers; ++comp) {
        EXPECT_SAME_DOUBLE(cell[comp], published[comp]) << kCarrierNames[comp];
    }
}

class RateTable : public PlanResetTestWithParam<RateRow> {};

// Table_set writes all six entries of the cell, whatever the tables held before.
TEST_P(RateTable, TableSetWritesTheBuiltInTariffs) {
    poison_tables();
    Table_set();
    expect_row(GetParam());
}

// For every distance band and time band, comp 2 (DDI) and comp 3 (テレウェイ) equal comp 1.
TEST_P(RateTable, DdiAndTelewayEqualJapanTelecom) {
    const RateRow& r = GetParam();
    poison_tables();
    Table_set();
    EXPECT_SAME_DOUBLE(rate_tbl[r.u_far][r.u_zone][2], rate_tbl[r.u_far][r.u_zone][1]);
    EXPECT_SAME_DOUBLE(rate_tbl[r.u_far][r.u_zone][3], rate_tbl[r.u_far][r.u_zone][1]);
    // Still so after a calculation with every rule-based plan set (the tables are what the
    // calculation left).
    set_plans({{1, 1}, {4, 99}, {5, 25}});
    charge_calc(12, r.u_far, r.u_zone);
    EXPECT_SAME_DOUBLE(rate_tbl[r.u_far][r.u_zone][2], rate_tbl[r.u_far][r.u_zone][1]);
    EXPECT_SAME_DOUBLE(rate_tbl[r.u_far][r.u_zone][3], rate_tbl[r.u_far][r.u_zone][1]);
}

// A calculation begins with Table_set: poisoned tables are refilled, and afterwards every cell
// (but the three タイムプラス entries, not set here) holds the built-in tariffs.
TEST_P(RateTable, ChargeCalcRefillsTheTables) {
    const RateRow& r = GetParam();
    poison_tables();
    charge_calc(3, r.u_far, r.u_zone);
    expect_row(r);
}

INSTANTIATE_TEST_SUITE_P(TariffTables, RateTable, ::testing::ValuesIn(rate_rows()), CaseName{});

class TariffTables : public PlanResetTest {};

TEST_F(TariffTables, UnitTableHoldsPricesAndKddUnitLength) {
    poison_tables();
    Table_set();
    EXPECT_EQ(unit_tbl[0], 10);
    EXPECT_EQ(unit_tbl[1], 10);
    EXPECT_EQ(unit_tbl[2], 10);
    EXPECT_EQ(unit_tbl[3], 10);
    EXPECT_EQ(unit_tbl[4], 9);
    EXPECT_EQ(unit_tbl[5], 6);
}

TEST_F(TariffTables, All126EntriesAreWritten) {
    poison_tables();
    Table_set();
    for (int f = 0; f < kFarBands; ++f) {
        for (int z = 0; z < kZoneBands; ++z) {
            for (int c = 0; c < kCarriers; ++c) {
                EXPECT_FALSE(std::isnan(rate_tbl[f][z][c])) << f << "," << z << "," << c;
                EXPECT_GT(rate_tbl[f][z][c], 0) << f << "," << z << "," << c;
            }
        }
    }
}

// 隣接～20km has the 市内 unit lengths for 日本テレコム, DDI and テレウェイ: 90, 90, 120.
TEST_F(TariffTables, AdjacentEqualsLocalForCarriers1To3) {
    Table_set();
    const double expected[3] = {90, 90, 120};
    for (int z = 0; z < 3; ++z) {
        for (int c = 1; c <= 3; ++c) {
            EXPECT_SAME_DOUBLE(rate_tbl[1][z][c], rate_tbl[0][z][c])
                << "zone " << z << " comp " << c;
            EXPECT_SAME_DOUBLE(rate_tbl[1][z][c], expected[z]) << "zone " << z << " comp " << c;
        }
    }
}

// The KDD prices are the doubles nearest the decimals; 0.66, 0.9, 1.1, 1.2, 1.8, 2.3 are not
// exact, and 100 units at 1.1 yen give the double just above 110.
TEST_F(TariffTables, KddPricesAreNearestDoublesNotExactDecimals) {
    Table_set();
    const double price = rate_tbl[3][0][5];
    EXPECT_SAME_DOUBLE(price, 1.1);
    EXPECT_SAME_DOUBLE(100 * price, 110.00000000000001);
    EXPECT_SAME_DOUBLE(100 * price, std::nextafter(110.0, 111.0));
    EXPECT_NOT_SAME_DOUBLE(100 * price, 110.0);
}

// 5 minutes 市内 平日昼間: NTT 20 (two 180-s units); with タイムプラス 10 (one 300-s unit); when
// タイムプラス is cleared again, the next calculation gives 20 again.
TEST_F(TariffTables, TimePlusThenClearedGivesTwentyAgain) {
    EXPECT_SAME_DOUBLE(charge_calc(5, 0, 0)[0], 20.0);

    set_plans({{1, 1}});
    EXPECT_SAME_DOUBLE(charge_calc(5, 0, 0)[0], 10.0);
    // Between calculations the tables keep what the last calculation left.
    EXPECT_SAME_DOUBLE(rate_tbl[0][0][0], 300.0);
    EXPECT_SAME_DOUBLE(rate_tbl[0][1][0], 300.0);
    EXPECT_SAME_DOUBLE(rate_tbl[0][2][0], 420.0);

    plan_opt[1] = 0;
    EXPECT_SAME_DOUBLE(charge_calc(5, 0, 0)[0], 20.0);
    EXPECT_SAME_DOUBLE(rate_tbl[0][0][0], 180.0);
    EXPECT_SAME_DOUBLE(rate_tbl[0][1][0], 180.0);
    EXPECT_SAME_DOUBLE(rate_tbl[0][2][0], 240.0);
}

// The タイムプラス entries are back to 180/180/240 after Table_set, and every other entry holds
// its built-in tariff.
TEST_F(TariffTables, TableSetRestoresTheTimePlusEntries) {
    set_plans({{1, 1}});
    charge_calc(7, 0, 2);
    EXPECT_SAME_DOUBLE(rate_tbl[0][2][0], 420.0);

    Table_set();
    EXPECT_SAME_DOUBLE(rate_tbl[0][0][0], 180.0);
    EXPECT_SAME_DOUBLE(rate_tbl[0][1][0], 180.0);
    EXPECT_SAME_DOUBLE(rate_tbl[0][2][0], 240.0);
    for (const RateRow& r : rate_rows()) {
        SCOPED_TRACE(r.name);
        expect_row(r);
    }
}

// タイムプラス changes only NTT's three 市内 entries.
TEST_F(TariffTables, TimePlusChangesOnlyThreeEntries) {
    set_plans({{1, 1}});
    charge_calc(5, 0, 0);
    for (const RateRow& r : rate_rows()) {
        SCOPED_TRACE(r.name);
        if (r.u_far == 0) {
            EXPECT_SAME_DOUBLE(rate_tbl[0][r.u_zone][0], r.u_zone == 2 ? 420.0 : 300.0);
            for (int c = 1; c < kCarriers; ++c) {
                EXPECT_SAME_DOUBLE(rate_tbl[0][r.u_zone][c], c == 4   ? r.ttnet
                                                             : c == 5 ? r.kdd
                                                                      : r.jt);
            }
        } else {
            expect_row(r);
        }
    }
}

// cost_calc reads the tables as they stand at the call.
TEST_F(TariffTables, CostCalcReadsTheTablesAsTheyStand) {
    Table_set();
    EXPECT_SAME_DOUBLE(cost_calc(5, 0, 0, 0), 20.0);
    rate_tbl[0][0][0] = 300;
    EXPECT_SAME_DOUBLE(cost_calc(5, 0, 0, 0), 10.0);
    unit_tbl[0] = 7;
    EXPECT_SAME_DOUBLE(cost_calc(5, 0, 0, 0), 7.0);
    Table_set();
    EXPECT_SAME_DOUBLE(cost_calc(5, 0, 0, 0), 20.0);
}

} // namespace
