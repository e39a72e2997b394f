#pragma once

// Figures (charges, totals, savings) as the main window writes them, for every output: rounded to
// 15 significant digits in shortest form (numbers/number_text.h's write_number), in UTF-8, with
// the decimal point of a locale given by its symbols.

#include "numbers/number_text.h"

#include <string>

namespace telvana::rules {

class Figures {
public:
    // The C locale's when none is given.
    explicit Figures(NumberSymbols symbols = c_number_symbols());

    void append(std::string& out, double value) const;
    std::string text(double value) const;

private:
    NumberSymbols symbols_;
    bool plain_; // the period: the ASCII text as it is
};

} // namespace telvana::rules
