/*
 * Builds display text from the engine's plan and carrier tables: a plan listing for one slot or
 * for the whole catalogue, and carrier names, singly or joined. cheapest_names goes through
 * carriers_text and that through carrier_name, so joined labels are trimmed just as single ones
 * are.
 */
#include "rules/names_text.h"

#include "engine/names.h"
#include "engine/plan.h"
#include "rules/plain_text.h"

#include <array>
#include <string_view>

namespace telvana::rules::texts {

namespace {

void append_plan_line(std::string& out, int slot, double code, const char* name) {
    std::string key = std::to_string(slot) + "=" + shortest_text(code);
    key.resize(8, ' '); // the longest key is "4=12.5"
    out += "  " + key + name + " (" + plan_group_names[static_cast<std::size_t>(slot)] + ")\n";
}

} // namespace

std::string plan_lines(int slot) {
    std::string out;
    if (slot >= 0 && slot < kPlanSlots) {
        // The なし line has code 0, as in "4=0", and comes only when one slot is asked for; a full
        // listing has just the catalogue's entries.
        append_plan_line(out, slot, 0, "なし");
    }
    for (const PlanEntry& entry : plan_catalog) {
        if (slot < 0 || entry.slot == slot) {
            append_plan_line(out, entry.slot, entry.code, entry.name);
        }
    }
    return out;
}

} // namespace telvana::rules::texts

namespace telvana::rules {

std::string carrier_name(std::size_t comp) {
    // The labels are trimmed once, on the first call, and kept; comp is not checked, so it must be
    // below kCarriers.
    static const std::array<std::string, kCarriers> names = [] {
        std::array<std::string, kCarriers> all;
        for (std::size_t i = 0; i < kCarriers; ++i) {
            std::string_view label = carrier_labels[i];
            while (!label.empty() && label.front() == ' ') {
                label.remove_prefix(1);
            }
            while (!label.empty() && label.back() == ' ') {
                label.remove_suffix(1);
            }
            all[i] = std::string(label);
        }
        return all;
    }();
    return names[comp];
}

std::string carriers_text(unsigned carriers) {
    std::string text;
    for (std::size_t comp = 0; comp < kCarriers; ++comp) {
        if ((carriers & (1u << comp)) != 0) {
            text += (text.empty() ? "" : " / ") + carrier_name(comp);
        }
    }
    return text;
}

std::string cheapest_names(const Charge& charge) {
    return carriers_text(cheapest_carriers(charge));
}

} // namespace telvana::rules
