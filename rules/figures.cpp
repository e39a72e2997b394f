/*
 * Writes a double as UTF-8, directly as ASCII or through UTF-16 with the locale's symbols.
 */
#include "rules/figures.h"

#include "numbers/utf.h"

#include <utility>

namespace telvana::rules {

// symbols_ is declared first, so it is set before plain_ reads it.
Figures::Figures(NumberSymbols symbols)
    : symbols_(std::move(symbols)), plain_(symbols_.decimal_point == u".") {}

void Figures::append(std::string& out, double value) const {
    if (plain_) {
        append_c_number(out, value, 15);
    } else {
        out += utf16_to_utf8(write_number(value, 15, symbols_));
    }
}

std::string Figures::text(double value) const {
    std::string out;
    append(out, value);
    return out;
}

} // namespace telvana::rules
