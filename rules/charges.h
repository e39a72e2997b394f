#pragma once

// The six charges of one call as every mode of telvana-calc calculates them.

#include "engine/charge.h"
#include "engine/plan.h"

#include <cstdint>
#include <optional>

namespace telvana::cli {

// The six charges with plans put into plan_opt; empty when a charge is not finite (minutes, or
// in batch mode plan values, so large that the arithmetic overflows).
std::optional<Charge> calculate(double minutes, std::int16_t u_far, std::int16_t u_zone,
                                const PlanRecord& plans);

// The engine's cheapest carriers of a charge row (bits 1 << comp), under the name the modes use.
using telvana::cheapest_carriers;

} // namespace telvana::cli
