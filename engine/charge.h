#pragma once

#include "engine/bands.h"

#include <array>
#include <cstdint>

namespace telvana {

// The charges in yen of one call, indexed by comp.
using Charge = std::array<double, kCarriers>;

// Charge in yen of a call of u_time minutes with carrier comp (0-4 only) in the given bands,
// counted in started units from the tariff tables as they stand.
double cost_calc(double u_time, std::int16_t comp, std::int16_t u_zone, std::int16_t u_far);

// The six charges of one call, with the plans of plan_opt applied. u_far 0-6, u_zone 0-2.
// Refills the tariff tables first, so equal inputs and plans give bit-identical results.
Charge charge_calc(double minutes, std::int16_t u_far, std::int16_t u_zone);

// The carriers whose charge equals the lowest of the six (ties by exact equality), as bits
// 1 << comp.
unsigned cheapest_carriers(const Charge& charge);

} // namespace telvana
