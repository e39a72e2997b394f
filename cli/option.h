#pragma once

// One option of telvana-calc as the option table (options.h) holds it: declared once, in the file
// of the mode it drives (options.h for those of every mode), and found by its address.

#include "rules/wording.h" // QT_TRANSLATE_NOOP, which marks the help texts

namespace telvana::cli {

struct Option {
    const char* name;       // "--distance"; nullptr for MINUTES
    const char* short_name; // "-h", or nullptr
    const char* value;      // what follows it, "BAND"; nullptr when it takes none
    const char* help;       // its lines in --help, separated by '\n'
};

} // namespace telvana::cli
