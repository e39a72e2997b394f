#pragma once

// What a telvana-calc command line gave, as the parser (arguments.h) holds it before the
// combination is checked and a mode chosen. An option's row (option.h) names the field it sets
// here or in the Request; the values that wait for the combination stay text until then.

#include "cli/request.h"

#include <array>
#include <optional>
#include <string>

namespace telvana::cli {

struct Given {
    // Every mode (their values go into the Request at once; these say they were given).
    bool far_band = false;                     // --distance
    bool zone_band = false;                    // --time
    std::array<bool, kPlanSlots> plan_slots{}; // --plan, by slot
    bool action_set = false;                   // --help or --version: the rest is not looked at

    // One call (single_call.h).
    std::optional<std::string> minutes;

    // --range (range.h); with --cheapest its FROM:TO.
    std::optional<std::string> range;

    // --cheapest (cheapest.h).
    bool cheapest = false;

    // --log, --profile (log_totals.h): the bytes given, which name the file, and the name as text
    // for messages.
    std::optional<std::string> log;
    std::string log_name;
    std::optional<std::string> profile;
    std::string profile_name;

    // --plans (plans.h).
    bool plans_search = false;

    // --chart, --size, --format (options.h, chart.h): the file as --log's is.
    std::optional<std::string> chart_file;
    std::string chart_name;
    std::optional<std::string> chart_size;
    std::optional<std::string> chart_format;

    // --batch (batch.h).
    bool batch = false;
};

} // namespace telvana::cli
