#include "engine/charge.h"

#include "engine/plan.h"
#include "engine/tariff.h"

#include <algorithm>
#include <cmath>

namespace telvana {

namespace {

// Working values of the calculation in progress.
double w_minutes = 0;
std::int16_t w_zone = 0;
std::int16_t w_far = 0;
Charge charge{};

// A remainder below these fractions of a unit is not charged: eight nines for the
// unit-priced carriers, nine for KDD's six-second units.
constexpr double kUnitMargin = 0.99999999;
constexpr double kKddMargin = 0.999999999;

void time_plus_step() {
    if (plan_opt[1] == 1) {
        rate_tbl[0][0][0] = 300;
        rate_tbl[0][1][0] = 300;
        rate_tbl[0][2][0] = 420;
    }
}

void base_charges() {
    for (std::int16_t comp = 0; comp <= 4; ++comp) {
        charge[comp] = cost_calc(w_minutes, comp, w_zone, w_far);
    }

    const double kdd_units = std::floor(w_minutes * 60 / unit_tbl[5] + kKddMargin);
    charge[5] = kdd_units * rate_tbl[w_far][w_zone][5];
    if (charge[5] < 5) {
        charge[5] = 5; // KDD's minimum charge
    }

    // 東京電話 charges 7.2 instead of 9 yen a unit for adjacent-band calls longer than the
    // threshold (seconds).
    if (w_far == 1) {
        const double threshold = w_zone == 2 ? 120 : 90;
        if (w_minutes * 60 > threshold) {
            charge[4] = std::floor(w_minutes * 60 / rate_tbl[1][w_zone][4] + kUnitMargin) * 7.2;
        }
    }
}

// x × (1 − p/100), one operation at a time.
double percent_off(double x, double p) { return x * (1 - p / 100); }

// x × ((1 − a/100) − b/100): a plan and its year discount in percentage points.
double points_off(double x, double a, double b) { return x * ((1 - a / 100) - b / 100); }

void plan_steps() {
    const PlanRecord& p = plan_opt;

    // エリアプラス: NTT charges an adjacent-band call as a local one, and from here on the
    // calculation works with the local band.
    if (p[1] == 2 && w_far == 1) {
        w_far = 0;
        charge[0] = cost_calc(w_minutes, 0, w_zone, 0);
    }

    // NTT percentages apply to calls that are not local. OCNホームパック (31) is 30 % off.
    if (w_far != 0) {
        if (p[0] == 31) {
            charge[0] = charge[0] * (1 - 0.3);
        } else {
            charge[0] = percent_off(charge[0], p[0]);
        }
    }

    charge[1] = points_off(charge[1], p[2], p[3]);
    charge[2] = points_off(charge[2], p[4], p[7]);
    charge[5] = percent_off(charge[5], p[6]);

    // テレウェイ: ハートライン長でん割引 (25) charges the first ten minutes at 80 % and the rest
    // at 70 %, each part counted in whole units of its own.
    if (p[5] != 25) {
        charge[3] = percent_off(charge[3], p[5]);
    } else if (w_minutes <= 10) {
        charge[3] = charge[3] * 0.8;
    } else {
        const double rest = cost_calc(w_minutes - 10, 3, w_zone, w_far);
        const double first = cost_calc(10, 3, w_zone, w_far);
        charge[3] = first * 0.8 + rest * 0.7;
    }

    // だんぜん昼割 (99): daytime calls at the weekend unit length, every band at 75 %.
    if (p[4] == 99) {
        const std::int16_t zone = w_zone == 0 ? 1 : w_zone;
        charge[2] = cost_calc(w_minutes, 2, zone, w_far) * 0.75;
    }
}

} // namespace

double cost_calc(double u_time, std::int16_t comp, std::int16_t u_zone, std::int16_t u_far) {
    const double seconds = u_time * 60;
    const double units = std::floor(seconds / rate_tbl[u_far][u_zone][comp] + kUnitMargin);
    return units * unit_tbl[comp];
}

Charge charge_calc(double minutes, std::int16_t u_far, std::int16_t u_zone) {
    Table_set();
    w_minutes = minutes;
    w_zone = u_zone;
    w_far = u_far;
    time_plus_step();
    base_charges();
    plan_steps();
    return charge;
}

unsigned cheapest_carriers(const Charge& charge) {
    const double lowest = *std::min_element(charge.begin(), charge.end());
    unsigned carriers = 0;
    for (std::size_t comp = 0; comp < kCarriers; ++comp) {
        carriers |= charge[comp] == lowest ? 1u << comp : 0u;
    }
    return carriers;
}

} // namespace telvana
