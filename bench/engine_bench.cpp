// Time of one charge_calc (Table_set, the base charges and the plan steps), with no plan and
// with each rule-based discount plan set. One iteration is one calculation, so the reported
// time is nanoseconds per calculation. Then the cheapest carriers over the widest span that
// telvana-calc --cheapest takes (0 to 10000 minutes at 60～100km): by whole seconds, and over
// every call length (the steps, then the intervals); one iteration is the whole span.

#include "engine/charge.h"
#include "engine/plan.h"
#include "engine/steps.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>

namespace {

using telvana::charge_calc;
using telvana::plan_opt;

void set_plans(std::initializer_list<std::pair<int, double>> plans) {
    plan_opt.fill(0.0);
    for (const auto& [slot, code] : plans) {
        plan_opt[static_cast<std::size_t>(slot)] = code;
    }
}

void run(benchmark::State& state, double minutes, std::int16_t u_far, std::int16_t u_zone) {
    for (auto _ : state) {
        // Keep the inputs opaque so that nothing is hoisted out of the loop.
        benchmark::DoNotOptimize(minutes);
        benchmark::DoNotOptimize(u_far);
        benchmark::DoNotOptimize(u_zone);
        telvana::Charge c = charge_calc(minutes, u_far, u_zone);
        benchmark::DoNotOptimize(c);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    plan_opt.fill(0.0);
}

// No plan: 3 minutes, 市内, 平日昼間.
void BM_NoPlan_Local(benchmark::State& state) {
    set_plans({});
    run(state, 3, 0, 0);
}

// No plan: 1.6 minutes, 隣接～20km, 平日昼間 (the 東京電話 7.2-yen rule runs too).
void BM_NoPlan_Adjacent(benchmark::State& state) {
    set_plans({});
    run(state, 1.6, 1, 0);
}

// タイムプラス (p[1] = 1): 5 minutes, 市内, 平日昼間.
void BM_TimePlus(benchmark::State& state) {
    set_plans({{1, 1}});
    run(state, 5, 0, 0);
}

// エリアプラス (p[1] = 2): 3 minutes, 隣接～20km, 平日昼間 (NTT recalculated as 市内).
void BM_AreaPlus(benchmark::State& state) {
    set_plans({{1, 2}});
    run(state, 3, 1, 0);
}

// ハートライン長でん割引 (p[5] = 25) over 10 minutes: 12 minutes, 市内, 平日昼間 (two extra
// cost_calc calls).
void BM_Heartline_12min(benchmark::State& state) {
    set_plans({{5, 25}});
    run(state, 12, 0, 0);
}

// だんぜん昼割 (p[4] = 99): 3 minutes, 30～60km, 平日昼間.
void BM_Hiruwari(benchmark::State& state) {
    set_plans({{4, 99}});
    run(state, 3, 3, 0);
}

// Every rule-based plan at once where they can coexist: エリアプラス, ハートライン over 10
// minutes and だんぜん昼割, with OCN, 日本テレコム and KDD percentages, on 隣接～20km.
void BM_AllRules_Adjacent_12min(benchmark::State& state) {
    set_plans({{0, 31}, {1, 2}, {2, 15}, {3, 5}, {4, 99}, {5, 25}, {6, 10}, {7, 5}});
    run(state, 12, 1, 0);
}

std::optional<telvana::Charge> far_band(double minutes) { return charge_calc(minutes, 4, 0); }

void BM_CheapestSeconds_10000min(benchmark::State& state) {
    set_plans({});
    for (auto _ : state) {
        benchmark::DoNotOptimize(telvana::cheapest_seconds(0, 10'000, far_band));
    }
}

void BM_CheapestEveryLength_10000min(benchmark::State& state) {
    set_plans({});
    for (auto _ : state) {
        const std::optional<telvana::StepLines> lines = telvana::find_steps(0, 10'000, far_band);
        benchmark::DoNotOptimize(telvana::cheapest_intervals(*lines, 10'000));
    }
}

BENCHMARK(BM_NoPlan_Local);
BENCHMARK(BM_NoPlan_Adjacent);
BENCHMARK(BM_TimePlus);
BENCHMARK(BM_AreaPlus);
BENCHMARK(BM_Heartline_12min);
BENCHMARK(BM_Hiruwari);
BENCHMARK(BM_AllRules_Adjacent_12min);
BENCHMARK(BM_CheapestSeconds_10000min)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheapestEveryLength_10000min)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
