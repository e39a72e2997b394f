#pragma once
// An independent reference for charge_calc, written from the published tariffs and plan rules
// rather than from the engine: its own copy of the tariff tables of 2000-04-11, and the steps of
// charge_calc with every arithmetic operation on a line of its own, in the order the rules apply
// them. It takes nothing from engine/ but the PlanRecord and Charge types.
//
// The test target is built with -ffp-contract=off, so each line below is one rounded double
// operation, as in the engine.

#include "engine/charge.h"
#include "engine/plan.h"

#include <cmath>

namespace reference {

// Rows are the distance band u_far, columns the time band u_zone.
// NTT (comp 0), seconds per 10-yen unit.
inline constexpr double kNttSeconds[7][3] = {
    {180, 180, 240}, {90, 90, 120}, {45, 45, 60}, {45, 45, 60},
    {26, 45, 45},    {20, 26, 36},  {20, 26, 36},
};
// 日本テレコム (comp 1), seconds per 10-yen unit; DDI (2) and テレウェイ (3) hold the same.
inline constexpr double kJapanTelecomSeconds[7][3] = {
    {90, 90, 120}, {90, 90, 120}, {60, 60, 75}, {45, 60, 75},
    {26, 45, 60},  {20, 26, 45},  {20, 26, 36},
};
// 東京電話 (comp 4), seconds per 9-yen unit.
inline constexpr double kTokyoTelecomSeconds[7][3] = {
    {180, 180, 225}, {90, 90, 120}, {60, 60, 90}, {45, 60, 90},
    {30, 45, 60},    {26, 30, 45},  {26, 30, 36},
};
// KDD (comp 5), yen per six-second unit.
inline constexpr double kKddYen[7][3] = {
    {0.66, 0.66, 0.5}, {0.66, 0.66, 0.5}, {1.1, 1.1, 0.9}, {1.1, 1.1, 0.9},
    {1.8, 1.2, 0.9},   {2.3, 1.8, 1},     {2.3, 1.8, 1},
};
// Yen per unit of carriers 0 to 4; KDD's unit lasts six seconds.
inline constexpr double kUnitYen[5] = {10, 10, 10, 10, 9};
inline constexpr double kKddUnitSeconds = 6;

class Calculation {
public:
    Calculation(double minutes, int u_far, int u_zone, const telvana::PlanRecord& plans)
        : minutes_(minutes), u_zone_(u_zone), u_far_(u_far), p_(plans) {}

    telvana::Charge run() {
        telvana::Charge charge{};

        // タイムプラス: NTT's 市内 unit becomes 300/300/420 seconds for this calculation.
        if (p_[1] == 1) {
            time_plus_ = true;
        }

        // Started units of each of carriers 0 to 4.
        for (int comp = 0; comp <= 4; ++comp) {
            charge[comp] = started_units_yen(minutes_, comp, u_zone_, u_far_);
        }

        // KDD: floor(minutes × 60 / 6 + 0.999999999) × price.
        {
            const double seconds = minutes_ * 60;
            const double units_q = seconds / kKddUnitSeconds;
            const double with_margin = units_q + 0.999999999;
            const double units = std::floor(with_margin);
            charge[5] = units * kKddYen[u_far_][u_zone_];
        }

        // KDD minimum.
        if (charge[5] < 5) {
            charge[5] = 5;
        }

        // 東京電話 in 隣接～20km: more than T seconds → units at 7.2 yen.
        if (u_far_ == 1) {
            double threshold = 90;
            if (u_zone_ == 2) {
                threshold = 120;
            }
            const double seconds = minutes_ * 60;
            if (seconds > threshold) {
                const double q = seconds / kTokyoTelecomSeconds[1][u_zone_];
                const double with_margin = q + 0.99999999;
                const double units = std::floor(with_margin);
                charge[4] = units * 7.2;
            }
        }

        // エリアプラス.
        if (p_[1] == 2 && u_far_ == 1) {
            u_far_ = 0;
            charge[0] = started_units_yen(minutes_, 0, u_zone_, 0);
        }

        // NTT percentage, only when the working band is not 市内.
        if (u_far_ != 0) {
            if (p_[0] == 31) {
                const double factor = 1 - 0.3;
                charge[0] = charge[0] * factor;
            } else {
                charge[0] = less_percent(charge[0], p_[0]);
            }
        }

        // 日本テレコム: × ((1 − p2/100) − p3/100).
        charge[1] = less_points(charge[1], p_[2], p_[3]);

        // DDI: × ((1 − p4/100) − p7/100).
        charge[2] = less_points(charge[2], p_[4], p_[7]);

        // KDD percentage (after the minimum).
        charge[5] = less_percent(charge[5], p_[6]);

        // テレウェイ.
        if (p_[5] != 25) {
            charge[3] = less_percent(charge[3], p_[5]);
        } else if (minutes_ <= 10) {
            charge[3] = charge[3] * 0.8;
        } else {
            const double rest_minutes = minutes_ - 10;
            const double r = started_units_yen(rest_minutes, 3, u_zone_, u_far_);
            const double f = started_units_yen(10, 3, u_zone_, u_far_);
            const double first_part = f * 0.8;
            const double rest_part = r * 0.7;
            charge[3] = first_part + rest_part;
        }

        // だんぜん昼割 (last).
        if (p_[4] == 99) {
            int z = u_zone_;
            if (u_zone_ == 0) {
                z = 1;
            }
            const double base = started_units_yen(minutes_, 2, z, u_far_);
            charge[2] = base * 0.75;
        }

        return charge;
    }

private:
    // The unit length of carrier comp (0-4) as the tables stand in this calculation.
    double unit_seconds(int comp, int u_zone, int u_far) const {
        switch (comp) {
        case 0:
            if (time_plus_ && u_far == 0) {
                return u_zone == 2 ? 420 : 300;
            }
            return kNttSeconds[u_far][u_zone];
        case 4:
            return kTokyoTelecomSeconds[u_far][u_zone];
        default: // 1, 2, 3
            return kJapanTelecomSeconds[u_far][u_zone];
        }
    }

    // cost_calc: seconds; ÷ unit length; + 0.99999999; floor; × yen per unit.
    double started_units_yen(double u_time, int comp, int u_zone, int u_far) const {
        const double seconds = u_time * 60;
        const double q = seconds / unit_seconds(comp, u_zone, u_far);
        const double with_margin = q + 0.99999999;
        const double units = std::floor(with_margin);
        return units * kUnitYen[comp];
    }

    // x × (1 − p/100): p ÷ 100, 1 minus it, x times that.
    static double less_percent(double x, double p) {
        const double quotient = p / 100;
        const double factor = 1 - quotient;
        return x * factor;
    }

    // x × ((1 − a/100) − b/100), in that order.
    static double less_points(double x, double a, double b) {
        const double qa = a / 100;
        const double first = 1 - qa;
        const double qb = b / 100;
        const double factor = first - qb;
        return x * factor;
    }

    const double minutes_;
    const int u_zone_;
    int u_far_; // the working distance band
    const telvana::PlanRecord p_;
    bool time_plus_ = false;
};

inline telvana::Charge charge(double minutes, int u_far, int u_zone,
                              const telvana::PlanRecord& plans) {
    return Calculation(minutes, u_far, u_zone, plans).run();
}

} // namespace reference
