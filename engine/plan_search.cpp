#include "engine/plan_search.h"

#include <algorithm>
#include <cmath>

namespace telvana {

const std::array<CarrierPlanGroups, 5> carrier_plan_groups = {{
    {0, {0, 1}, -1},  // NTT: NTT(1), NTT(2)
    {1, {2, -1}, 3},  // 日本テレコム and its 年々割引
    {2, {4, -1}, 7},  // DDI and its だんぜん年割
    {3, {5, -1}, -1}, // テレウェイ
    {5, {6, -1}, -1}, // KDD
}};

const CarrierPlanGroups* plan_groups_of(int comp) {
    for (const CarrierPlanGroups& groups : carrier_plan_groups) {
        if (groups.comp == comp) {
            return &groups;
        }
    }
    return nullptr;
}

std::vector<double> slot_codes(int slot) {
    std::vector<double> codes = {0};
    for (const PlanEntry& entry : plan_catalog) {
        if (entry.slot == slot) {
            codes.push_back(entry.code);
        }
    }
    return codes;
}

bool dialog_can_hold(const PlanRecord& record) {
    for (int slot = 0; slot < kPlanSlots; ++slot) {
        if (!plan_code_valid(slot, record[static_cast<std::size_t>(slot)])) {
            return false;
        }
    }
    return !(record[0] == 40 && record[1] != 0);
}

bool slot_has_effect(const PlanRecord& record, int slot) { return !(slot == 7 && record[4] == 99); }

namespace {

void extend(std::vector<PlanRecord>& out, PlanRecord& record, const std::vector<int>& free_slots,
            std::size_t at) {
    if (at == free_slots.size()) {
        if (dialog_can_hold(record)) {
            out.push_back(record);
        }
        return;
    }
    const int slot = free_slots[at];
    for (double code : slot_codes(slot)) {
        record[static_cast<std::size_t>(slot)] = code;
        extend(out, record, free_slots, at + 1);
    }
}

} // namespace

std::vector<PlanRecord> reachable_records(const PlanRecord& base,
                                          const std::vector<int>& free_slots) {
    std::vector<PlanRecord> out;
    PlanRecord record = base;
    extend(out, record, free_slots, 0);
    return out;
}

PlanSearch::PlanSearch(const PlanRecord& held, const std::array<bool, kPlanSlots>& held_slots)
    : held_(held), held_slots_(held_slots) {
    for (std::size_t slot = 0; slot < held_.size(); ++slot) {
        if (!held_slots_[slot]) {
            held_[slot] = 0;
        }
    }
    records_.push_back(held_);
    for (int comp = 0; comp < kCarriers; ++comp) {
        const CarrierPlanGroups* groups = plan_groups_of(comp);
        std::vector<int> free_slots;
        int free_year = -1;
        if (groups != nullptr) {
            for (int slot : groups->choice_slots) {
                if (slot >= 0 && !held_slots_[static_cast<std::size_t>(slot)]) {
                    free_slots.push_back(slot);
                }
            }
            if (groups->year_slot >= 0 &&
                !held_slots_[static_cast<std::size_t>(groups->year_slot)]) {
                free_year = groups->year_slot;
                free_slots.insert(free_slots.begin(), free_year);
            }
        }
        for (const PlanRecord& record : reachable_records(held_, free_slots)) {
            std::size_t index = 0;
            while (index < records_.size() && records_[index] != record) {
                ++index;
            }
            if (index == records_.size()) {
                records_.push_back(record);
            }
            const bool condition =
                free_year >= 0 && record[static_cast<std::size_t>(free_year)] != 0;
            trials_.push_back(PlanTrial{comp, record, condition, ExactSum()});
            trial_record_.push_back(index);
        }
    }
    charges_.resize(records_.size());
}

bool PlanSearch::add(double minutes, std::int16_t u_far, std::int16_t u_zone, unsigned count) {
    const PlanRecord before = plan_opt;
    bool finite = true;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        plan_opt = records_[i];
        charges_[i] = charge_calc(minutes, u_far, u_zone);
        for (double charge : charges_[i]) {
            finite = finite && std::isfinite(charge);
        }
    }
    plan_opt = before;
    if (!finite) {
        return false;
    }
    double lowest = INFINITY;
    for (std::size_t t = 0; t < trials_.size(); ++t) {
        PlanTrial& trial = trials_[t];
        const double charge = charges_[trial_record_[t]][static_cast<std::size_t>(trial.comp)];
        for (unsigned i = 0; i < count; ++i) {
            trial.total.add(charge);
        }
        if (!trial.year_condition) {
            lowest = std::min(lowest, charge);
        }
    }
    for (unsigned i = 0; i < count; ++i) {
        bound_.add(lowest);
    }
    calls_ += count;
    return true;
}

int PlanSearch::plans_beyond_held(const PlanTrial& trial) const {
    int count = 0;
    for (std::size_t slot = 0; slot < held_.size(); ++slot) {
        count += trial.record[slot] != held_[slot] ? 1 : 0;
    }
    return count;
}

std::size_t PlanSearch::best(int comp, double year) const {
    const CarrierPlanGroups* groups = plan_groups_of(comp);
    const int year_slot = groups != nullptr && groups->year_slot >= 0 &&
                                  !held_slots_[static_cast<std::size_t>(groups->year_slot)]
                              ? groups->year_slot
                              : -1;
    std::size_t found = trials_.size();
    double found_total = 0;
    int found_plans = 0;
    for (std::size_t t = 0; t < trials_.size(); ++t) {
        const PlanTrial& trial = trials_[t];
        if (trial.comp != comp ||
            (year_slot >= 0 && trial.record[static_cast<std::size_t>(year_slot)] != year)) {
            continue;
        }
        const double total = trial.total.value();
        const int plans = plans_beyond_held(trial);
        if (found == trials_.size() || total < found_total ||
            (total == found_total && plans < found_plans)) {
            found = t;
            found_total = total;
            found_plans = plans;
        }
    }
    return found;
}

} // namespace telvana
