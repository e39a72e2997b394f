#pragma once

// Plans as people name them on the command line: by the name the options dialog shows, or by
// slot and code. (Bands: rules/band_choice.h.)

#include "cli/request.h"

#include <string_view>

namespace telvana::cli {

// A plan given by its name as the options dialog shows it, or as SLOT=CODE ("4=12.5", the
// code written with a period; 0 clears the slot). Only codes the dialog can write are accepted.
Outcome<PlanChoice> find_plan(std::string_view text);

} // namespace telvana::cli
