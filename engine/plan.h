#pragma once

#include <array>
#include <cstddef>

namespace telvana {

inline constexpr int kPlanSlots = 8;
// The plans with a non-zero code, over all slots.
inline constexpr std::size_t kCatalogPlans = 27;

// The plan selection record: one code per plan group, 0 for no plan. Codes are whole numbers
// except 12.5 and are compared by exact equality. One instance for the process, read by
// charge_calc and written by the plan options dialog or, in telvana-calc, from the command line
// and the batch lines; it is never stored.
using PlanRecord = std::array<double, kPlanSlots>;
extern PlanRecord plan_opt;

// A plan the options dialog offers: its slot, the code its button writes and its caption.
struct PlanEntry {
    int slot;
    double code;
    const char* name; // UTF-8
};

// Every plan with a non-zero code, slot by slot in the dialog's order top to bottom.
extern const std::array<PlanEntry, kCatalogPlans> plan_catalog;

// The caption of each slot's frame ("NTT(1)" …), indexed by slot.
extern const std::array<const char*, kPlanSlots> plan_group_names;

// The catalogue's entry for code in slot; nullptr for 0 (なし) and for codes the dialog cannot
// write there.
const PlanEntry* plan_entry(int slot, double code);

// True when the dialog can write code into slot (0 = なし is valid in every slot).
bool plan_code_valid(int slot, double code);

// What choosing a plan does to the other NTT group beyond writing its own code: that group is
// made to hold other_code (なし), as if chosen there. タイムプラス and エリアプラス (slot 1 = 1 or
// 2) make NTT(1) なし; シャベリッチ (slot 0 = 40) writes 0 into slot 1 itself first, then makes
// NTT(2) なし. The options dialog runs these steps as its buttons' actions.
struct PlanCoupling {
    int slot; // the plan chosen
    double code;
    int other_slot; // the group made to hold other_code
    double other_code;
    bool written_first; // other_code is written into other_slot before it is chosen there
};

// The coupling that choosing code in slot sets off; nullptr for a choice that writes its own slot
// only.
const PlanCoupling* plan_coupling(int slot, double code);

// The options dialog's choice of code (valid in slot) in record, a record the dialog can hold: the
// code is written, then its coupling (plan_coupling) runs. Choosing the code that slot holds
// already changes nothing, as the dialog's button of it is selected already and its action does
// not run again: タイムプラス chosen again beside an NTT(1) plan keeps that plan.
void choose_plan(PlanRecord& record, int slot, double code);

} // namespace telvana
