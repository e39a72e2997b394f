#pragma once

// The seconds that bound the rows of the cheapest table, without a toolkit: telvana-calc
// --cheapest, its chart and the web page write the same texts.

#include "engine/steps.h"
#include "numbers/number_text.h"

#include <cstddef>
#include <string>
#include <vector>

namespace telvana::rules {

// The call length in minutes between row k − 1 and row k (k from 0 to intervals.size()): for
// whole seconds the last second of run k − 1 (before the first run, the second before its
// first); for every length the last call length of interval k − 1 (before the first, its start).
double bound_minutes(const std::vector<CheapestInterval>& intervals, CallLengths lengths,
                     std::size_t k);

// That call length in seconds, the one text that ends the one row and begins the next: whole
// seconds to the millisecond; every length to as many decimals as tell the ends of both rows
// apart.
std::u16string bound_seconds_text(const std::vector<CheapestInterval>& intervals,
                                  CallLengths lengths, std::size_t k, const NumberSymbols& symbols);

} // namespace telvana::rules
