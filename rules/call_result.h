#pragma once

// One call's result as the main window, telvana-calc and the web page show it: the six charges,
// all finite, the cheapest of them, their order and what a screen reader is told.

#include "engine/charge.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace telvana::rules {

struct CallResult {
    Charge charges;
    unsigned cheapest;                // the cheapest carriers, bits 1 << comp
    std::array<int, kCarriers> order; // comp from the cheapest up, equal charges in comp order
};

// The result of a call with the plans that plan_opt holds; empty when a charge is not finite
// (minutes so large that the arithmetic overflows).
std::optional<CallResult> call_result(double minutes, std::int16_t u_far, std::int16_t u_zone);

// What a screen reader is told after 計算 (UTF-8): the cheapest carriers first, joined by " / ",
// with the cheapest figure and 円, then the others from the cheapest up, each with its figure and
// 円 ("最安 0081 東京電話 10円。NTT 20円、…"). names and figures by comp, as they are shown.
std::string announcement(const CallResult& result, const std::array<std::string, kCarriers>& names,
                         const std::array<std::string, kCarriers>& figures);

} // namespace telvana::rules
