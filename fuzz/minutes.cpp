// The minutes box: a text typed in the user's locale read as a double.

#include "fuzz_support.h"

#include "platform/numtext.h"

#include <cfloat>
#include <cmath>

using telvana::read_number;
using telvana::write_number;
using namespace telvana::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TextInput input;
    if (!read_input(data, size, input)) {
        return 0;
    }
    const std::optional<double> read = read_number(input.text, input.locale);
    if (!read) {
        return 0;
    }
    const double value = *read;
    check(std::isfinite(value), "a text that reads gives a finite number", describe(value));

    // Written back with 15 significant digits, the text reads again, to the double nearest to
    // those digits. From 1.79769313486231E+308 up the 15 digits round past the largest double,
    // so there the text is no number any more; the minutes box never shows such a text.
    if (std::fabs(value) > 1e308) {
        return 0;
    }
    const QString written = write_number(value, input.locale);
    const std::optional<double> again = read_number(written, input.locale);
    check(again.has_value(), "the written text reads", written);
    if (value == 0) {
        check(written == QLatin1String("0") && *again == 0 && !std::signbit(*again),
              "zero writes as 0", written);
        return 0;
    }
    // Subnormal doubles hold fewer than 15 digits, so only normal ones keep them.
    if (std::fabs(value) < DBL_MIN) {
        return 0;
    }
    check(std::fabs(*again - value) <= std::fabs(value) * 1e-14,
          "15 digits keep the value to within their rounding",
          describe(value) + QLatin1String(" -> ") + written + QLatin1String(" -> ") +
              describe(*again));
    // Any 15 significant digits survive a trip through a double, so the second writing is the
    // first: a figure copied from a box and typed in again stays what it showed.
    const QString rewritten = write_number(*again, input.locale);
    check(rewritten == written, "writing is stable after one reading",
          written + QLatin1String(" -> ") + rewritten);
    return 0;
}
