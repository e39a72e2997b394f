#pragma once

// The six charges of one call, every one finite, as the main window, every mode of telvana-calc
// and the web page calculate them (the order and the announcement: call_result.h).

#include "engine/charge.h"
#include "engine/plan.h"

#include <cstdint>
#include <optional>

namespace telvana::rules {

// The six charges with the plans that plan_opt holds; empty when a charge is not finite.
std::optional<Charge> finite_charges(double minutes, std::int16_t u_far, std::int16_t u_zone);

// The six charges with plans put into plan_opt; empty when a charge is not finite (minutes, or
// in batch mode plan values, so large that the arithmetic overflows).
std::optional<Charge> calculate(double minutes, std::int16_t u_far, std::int16_t u_zone,
                                const PlanRecord& plans);

// The engine's cheapest carriers of a charge row (bits 1 << comp), under the name the modes use.
using telvana::cheapest_carriers;

} // namespace telvana::rules
