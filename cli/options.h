#pragma once

// telvana-calc's options as one table: the parser (arguments.h) finds an option and whether it
// takes a value there, and --help lists the same rows, so the two cannot disagree.

#include <string>
#include <string_view>
#include <vector>

namespace telvana::cli {

enum class OptionId {
    Minutes, // not an option: the call length, which --help lists with them
    Distance,
    Time,
    Plan,
    Range,
    Cheapest,
    EveryLength,
    Log,
    Plans,
    Csv,
    Bom,
    Chart,
    Size,
    Batch,
    LineBuffered,
    Help,
    Version,
};

struct Option {
    OptionId id;
    const char* name;       // "--distance"; nullptr for MINUTES
    const char* short_name; // "-h", or nullptr
    const char* value;      // what follows it, "BAND"; nullptr when it takes none
    const char* help;       // its lines in --help, separated by '\n'
};

// Every option, in the order --help lists them.
extern const std::vector<Option> options;

// The option called name ("--time", "-h"); nullptr when there is none. MINUTES has no name.
const Option* find_option(std::string_view name);

std::string help_text();
std::string version_text();

} // namespace telvana::cli
