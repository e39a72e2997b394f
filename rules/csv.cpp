/*
 * Writes a CSV field in one pass, so a"b becomes "a""b" and an empty text stays empty.
 */
#include "rules/csv.h"

namespace telvana::rules {

std::string csv_field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string out = "\"";
    for (const char ch : text) {
        out += ch;
        if (ch == '"') {
            out += '"';
        }
    }
    return out + "\"";
}

} // namespace telvana::rules
