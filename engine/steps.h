#pragma once

// Where the six charges change over a span of call lengths, and which carriers are the cheapest
// in between: found from the charges themselves, exactly to the double.

#include "engine/charge.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace telvana {

// A span covers at most this many minutes: beyond it the steps (one every six seconds with KDD)
// are too many to look for in reasonable time.
inline constexpr double kStepSpanMax = 10'000;
// Beyond this many minutes either way the probes at half seconds and the steps' places would no
// longer be doubles of their own.
inline constexpr double kStepMinutesMax = 1e12;

// The six charges at a call length in minutes; empty when a charge is not finite.
using ChargeAt = std::function<std::optional<Charge>(double minutes)>;

// The charge from call length `from` on: it holds up to the next step's `from` (or to the span's
// end). charge_calc gives `charge` at `from` and the step before's charge just below it.
struct Step {
    double from;
    double charge;
};

// Per carrier: its steps in order, the first at the span's start.
using StepLines = std::array<std::vector<Step>, kCarriers>;

// The step lines from `from` to `to` minutes (from ≤ to). `extra` are further call lengths to look
// at (they never change the result, only add work). Empty when a charge is out of range.
std::optional<StepLines> find_steps(double from, double to, const ChargeAt& charge_at,
                                    const std::vector<double>& extra = {});

// Which call lengths the cheapest carriers are told for: the whole seconds a call really lasts
// (cheapest_seconds), or every double (cheapest_intervals), fractions of a second too.
enum class CallLengths { WholeSeconds, Every };

// Call lengths over which the same carriers are the cheapest: every double from `first` to
// `last` (both included), or from cheapest_seconds every whole second's length between them; the
// cheapest charge there from `low` to `high` yen.
struct CheapestInterval {
    double first;
    double last;
    unsigned carriers; // bits 1 << comp, ties by exact equality
    double low;
    double high;
};

// The intervals from the step lines of a span ending at `to` (included), in order; each next
// interval's first is the double just above the last one's last.
std::vector<CheapestInterval> cheapest_intervals(const StepLines& lines, double to);

// The calls of whole seconds over `from` up to and including `to` minutes (the lengths a call
// really has), in runs with the same cheapest carriers: a run's first and last are the minutes
// s / 60 of its first and last second s, each next run's first second the one after the last
// one's last; low and high the cheapest charge over its seconds. The charges are charge_at's at
// s / 60, every second looked at. Empty when no whole second lies in the span; nullopt when a
// charge is out of range.
std::optional<std::vector<CheapestInterval>> cheapest_seconds(double from, double to,
                                                              const ChargeAt& charge_at);

} // namespace telvana
