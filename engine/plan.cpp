#include "engine/plan.h"

namespace telvana {

PlanRecord plan_opt{};

const std::array<PlanEntry, kCatalogPlans> plan_catalog = {{
    {0, 10, "テレチョイス10・テレワイズ10"},
    {0, 15, "テレチョイス15・テレワイズ15"},
    {0, 30, "テレチョイス30"},
    {0, 40, "シャベリッチ"},
    {0, 25, "ホーム割引"},
    {0, 31, "OCNホームパック"},
    {1, 1, "タイムプラス"},
    {1, 2, "エリアプラス"},
    {2, 25, "局番割引ワイド"},
    {2, 10, "Jワンズ10"},
    {2, 15, "Jワンズ15・ファミリー"},
    {3, 3, "2年～3年"},
    {3, 4, "3年～4年"},
    {3, 5, "4年以上"},
    {4, 25, "だんぜんトーク"},
    {4, 99, "だんぜん昼割"},
    {4, 10, "DDI割引プラン1"},
    {4, 12.5, "DDI割引プラン2"},
    {4, 15, "DDI割引プラン3"},
    {5, 25, "ハートライン長でん割引"},
    {5, 10, "テレウェイセイバー10"},
    {5, 15, "テレウェイセイバー15"},
    {6, 10, "KDDかけどくパック"},
    {7, 1, "1ヶ月～1年"},
    {7, 3, "1年～2年"},
    {7, 4, "2年～3年"},
    {7, 5, "3年以上"},
}};

const std::array<const char*, kPlanSlots> plan_group_names = {
    "NTT(1)",       "NTT(2)",         "0088日本テレコム", "0088日本テレコム 年々割引",
    "0077第二電電", "0070テレウェイ", "001 KDD",          "0077第二電電 だんぜん年割",
};

const PlanEntry* plan_entry(int slot, double code) {
    for (const PlanEntry& entry : plan_catalog) {
        if (entry.slot == slot && entry.code == code) {
            return &entry;
        }
    }
    return nullptr;
}

bool plan_code_valid(int slot, double code) {
    if (slot < 0 || slot >= kPlanSlots) {
        return false;
    }
    return code == 0 || plan_entry(slot, code) != nullptr;
}

namespace {

constexpr std::array<PlanCoupling, 3> kCouplings = {{
    {1, 1, 0, 0, false}, // タイムプラス: NTT(1) なし
    {1, 2, 0, 0, false}, // エリアプラス: NTT(1) なし
    {0, 40, 1, 0, true}, // シャベリッチ: slot 1 cleared, then NTT(2) なし
}};

} // namespace

const PlanCoupling* plan_coupling(int slot, double code) {
    for (const PlanCoupling& coupling : kCouplings) {
        if (coupling.slot == slot && coupling.code == code) {
            return &coupling;
        }
    }
    return nullptr;
}

void choose_plan(PlanRecord& record, int slot, double code) {
    double& held = record[static_cast<std::size_t>(slot)];
    if (held == code) {
        return;
    }
    held = code;
    if (const PlanCoupling* coupling = plan_coupling(slot, code)) {
        if (coupling->written_first) {
            record[static_cast<std::size_t>(coupling->other_slot)] = coupling->other_code;
        }
        choose_plan(record, coupling->other_slot, coupling->other_code);
    }
}

} // namespace telvana
