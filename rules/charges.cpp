#include "rules/charges.h"

#include <algorithm>
#include <cmath>

namespace telvana::rules {

std::optional<Charge> calculate(double minutes, std::int16_t u_far, std::int16_t u_zone,
                                const PlanRecord& plans) {
    plan_opt = plans;
    return finite_charges(minutes, u_far, u_zone);
}

std::optional<Charge> finite_charges(double minutes, std::int16_t u_far, std::int16_t u_zone) {
    const Charge charge = charge_calc(minutes, u_far, u_zone);
    const bool finite = std::all_of(charge.begin(), charge.end(),
                                    [](double figure) { return std::isfinite(figure); });
    if (!finite) {
        return std::nullopt;
    }
    return charge;
}

} // namespace telvana::rules
