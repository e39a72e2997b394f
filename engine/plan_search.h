#pragma once

#include "engine/bands.h"
#include "engine/charge.h"
#include "engine/exact_sum.h"
#include "engine/plan.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace telvana {

// The plan groups of one carrier: the slots whose plans are the user's choice, and the
// year-discount slot, whose code follows from how long the user has been a customer.
struct CarrierPlanGroups {
    int comp;
    std::array<int, 2> choice_slots; // -1 for none
    int year_slot;                   // -1 for none
};

// The five carriers with plans, in comp order; 東京電話 (comp 4) has none.
extern const std::array<CarrierPlanGroups, 5> carrier_plan_groups;

// The groups of carrier comp, or nullptr for 東京電話.
const CarrierPlanGroups* plan_groups_of(int comp);

// The codes of slot: 0 (なし) first, then the options dialog's order top to bottom.
std::vector<double> slot_codes(int slot);

// Whether the options dialog can hold record when a calculation runs: every code is one the
// dialog writes, and シャベリッチ (slot 0 = 40) never stands beside a plan of NTT(2). Another
// NTT(1) plan does stand beside one of NTT(2) once it is chosen after it, until the dialog opens
// again and its restore clears NTT(1).
bool dialog_can_hold(const PlanRecord& record);

// Whether slot's code plays a part in the calculation beside the rest of record: だんぜん年割
// (slot 7) does not beside だんぜん昼割 (slot 4 = 99).
bool slot_has_effect(const PlanRecord& record, int slot);

// Every record the dialog can hold that differs from base in the free slots only; the free slots
// run through slot_codes, the first one slowest, so base with its free slots at 0 comes first.
std::vector<PlanRecord> reachable_records(const PlanRecord& base,
                                          const std::vector<int>& free_slots);

// One record tried for one carrier and that carrier's total over the calls added so far.
struct PlanTrial {
    int comp;
    PlanRecord record;
    // The year-discount slot is free and this trial assumes a year code other than 0: the total
    // holds only for a user who has been a customer that long.
    bool year_condition;
    ExactSum total;
};

// The totals of a log of calls for every record that the dialog can hold, carrier by carrier:
// the held slots keep the held plans, each carrier's other slots run through every reachable
// combination. Each total is the correctly rounded sum of the carrier's single-call charges
// under its record, whatever the number of calls; memory does not grow with the log.
class PlanSearch {
public:
    // held must be a record the dialog can hold; held_slots[k]: slot k keeps held[k].
    PlanSearch(const PlanRecord& held, const std::array<bool, kPlanSlots>& held_slots);

    // Adds count calls alike (each charge calculated once, added count times to each exact
    // total: the same totals as count calls added one by one); false when a charge is not finite
    // (nothing is added then). Leaves plan_opt as it found it.
    bool add(double minutes, std::int16_t u_far, std::int16_t u_zone, unsigned count = 1);

    unsigned long long calls() const { return calls_; }

    // The trials carrier by carrier in comp order; each carrier's first trial is the held record
    // itself (no plan of its own beyond the held ones). 東京電話 has that one trial only.
    const std::vector<PlanTrial>& trials() const { return trials_; }

    // The index of carrier comp's lowest total among its trials that assume year code year in
    // its year-discount slot (the held code, or 0, when the slot is held or the carrier has none:
    // year is then ignored). Ties go to the trial with fewer plans beyond the held ones, then to
    // the earlier one.
    std::size_t best(int comp, double year) const;

    // The sum over the calls of each call's lowest charge with any carrier under any trial
    // without a year condition: a bound, since a plan binds every call of its carrier.
    double every_call_cheapest() const { return bound_.value(); }

    // The number of slots of trial's carrier that hold a plan other than the held record's.
    int plans_beyond_held(const PlanTrial& trial) const;

    // The distinct records calculated per call.
    std::size_t records() const { return records_.size(); }

    const PlanRecord& held() const { return held_; }
    const std::array<bool, kPlanSlots>& held_slots() const { return held_slots_; }

private:
    PlanRecord held_;
    std::array<bool, kPlanSlots> held_slots_;
    std::vector<PlanRecord> records_;       // distinct; records_[0] is held_
    std::vector<std::size_t> trial_record_; // per trial, its index in records_
    std::vector<PlanTrial> trials_;
    std::vector<Charge> charges_; // per record, the current call
    ExactSum bound_;
    unsigned long long calls_ = 0;
};

} // namespace telvana
