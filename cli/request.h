#pragma once

// What a telvana-calc command line asks for. Every mode takes a Request; every text here is
// UTF-8.

#include "cli/shared_rules.h"
#include "engine/plan.h"
#include "rules/outcome.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace telvana::cli {

// Call lengths FROM + i × STEP minutes for i = 0 … count − 1, as --range FROM:TO:STEP gives them.
struct Range {
    double from;
    double to;
    double step;
    std::size_t count;
};

enum class Action { Calculate, Batch, Range, Log, Plans, Chart, Cheapest, Help, Version };

enum class ChartFormat { Svg, Png };

// --chart FILE --size WxH: the picture's file, its format (by the name's ending) and its size in
// pixels.
struct ChartRequest {
    std::string file; // the bytes given, under which the file is written
    std::string name; // file as messages quote it, in UTF-8; empty: file
    ChartFormat format = ChartFormat::Svg;
    int width = 960;
    int height = 600;
};

// Either side of a chart, in pixels.
inline constexpr int kChartSideMin = 200;
inline constexpr int kChartSideMax = 4096;

// What the command line asks for. The bands matter for Calculate, Range and Chart, the plans for
// Calculate, Range, Log and Chart.
struct Request {
    Action action = Action::Calculate;
    double minutes = 0;
    std::int16_t u_far = 0;
    std::int16_t u_zone = 0;
    PlanRecord plans{};
    std::array<bool, kPlanSlots> plans_given{}; // the slots --plan named
    std::optional<Range> range; // Action::Range and Action::Chart; Cheapest: FROM:TO, no step
    std::string log_path;       // Action::Log and Action::Plans; "-" for standard input
    std::string log_name;       // log_path as messages quote it, in UTF-8; empty: log_path
    bool csv = false;           // Range, Log, Plans and Cheapest: CSV rather than aligned text
    bool every_length = false;  // Cheapest and Chart: every call length, not whole seconds
    bool bom = false;           // with csv: a UTF-8 byte-order mark first
    bool line_buffered = false; // flush standard output after every line
    int terminal_columns = 0;   // standard output is a terminal this wide; 0: no terminal
    std::optional<ChartRequest> chart; // Action::Chart
};

// A plan chosen on the command line: the code that goes into its slot.
struct PlanChoice {
    int slot;
    double code;
};

} // namespace telvana::cli
