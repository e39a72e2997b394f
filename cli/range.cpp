#include "cli/range.h"

#include "cli/cli_text.h"
#include "platform/numtext.h"

#include <QStringList>

#include <cmath>

namespace telvana::cli {

namespace {

constexpr double kMaxRows = 1'000'000;

Error usage(const std::string& message) { return Error{kExitUsage, message}; }

} // namespace

Outcome<Range> parse_range(std::string_view text, const QLocale& locale) {
    const std::string shown = "\"" + detail::shown_text(text) + "\"";
    const QStringList fields = fold_full_width(detail::from_utf8(text)).split(QLatin1Char(':'));
    if (fields.size() != 3) {
        return usage("range " + shown + " is not FROM:TO:STEP");
    }
    const char* const names[] = {"FROM", "TO", "STEP"};
    double values[3] = {};
    for (int i = 0; i < 3; ++i) {
        const std::optional<double> value = read_number(fields[i], locale);
        if (!value) {
            return usage("range " + shown + ": " + names[i] +
                         " is not a finite number; write it as in your locale, e.g. " +
                         write_number(1.5, locale).toStdString());
        }
        values[i] = *value;
    }
    const Range range{values[0], values[1], values[2], 0};
    if (!(range.step > 0)) {
        return usage("range " + shown + ": STEP must be above 0");
    }
    if (range.from > range.to) {
        return usage("range " + shown + ": FROM is above TO");
    }
    // The rows up to TO, TO itself counted when it lies within 1e-9 × STEP past the last one.
    const double steps = std::floor((range.to - range.from) / range.step + 1e-9);
    if (!(steps + 1 <= kMaxRows)) {
        return usage("range " + shown + " gives more than 1,000,000 call lengths");
    }
    return Range{range.from, range.to, range.step, static_cast<std::size_t>(steps) + 1};
}

double range_point(const Range& range, std::size_t i) {
    const double point = range.from + static_cast<double>(i) * range.step;
    if (i + 1 == range.count && std::fabs(range.to - point) <= 1e-9 * range.step) {
        return range.to;
    }
    return point;
}

} // namespace telvana::cli
