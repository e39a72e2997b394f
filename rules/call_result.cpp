#include "rules/call_result.h"

#include "rules/charges.h"

#include <algorithm>

namespace telvana::rules {

std::optional<CallResult> call_result(double minutes, std::int16_t u_far, std::int16_t u_zone) {
    const std::optional<Charge> charges = finite_charges(minutes, u_far, u_zone);
    if (!charges) {
        return std::nullopt;
    }
    CallResult result{*charges, cheapest_carriers(*charges), {}};
    for (int comp = 0; comp < kCarriers; ++comp) {
        result.order[static_cast<std::size_t>(comp)] = comp;
    }
    std::stable_sort(result.order.begin(), result.order.end(), [&charges](int a, int b) {
        return (*charges)[static_cast<std::size_t>(a)] < (*charges)[static_cast<std::size_t>(b)];
    });
    return result;
}

std::string announcement(const CallResult& result, const std::array<std::string, kCarriers>& names,
                         const std::array<std::string, kCarriers>& figures) {
    const auto yen = [&figures](int comp) {
        return figures[static_cast<std::size_t>(comp)] + "円";
    };
    std::string cheapest;
    std::string others;
    for (const int comp : result.order) {
        const std::string& name = names[static_cast<std::size_t>(comp)];
        if ((result.cheapest & (1u << comp)) != 0) {
            cheapest += (cheapest.empty() ? "" : " / ") + name;
        } else {
            others += (others.empty() ? "" : "、") + name + ' ' + yen(comp);
        }
    }
    std::string text = "最安 " + cheapest + ' ' + yen(result.order[0]);
    if (!others.empty()) {
        text += "。" + others;
    }
    return text;
}

} // namespace telvana::rules
