// A stored placement value: the text of one key read as twips in single precision, as the main
// window's placement is restored, and the pixels it places the window at.

#include "fuzz_support.h"

#include "platform/numtext.h"
#include "settings/placement.h"
#include "ui/twips.h"

#include <QWidget>

#include <cfloat>
#include <cmath>
#include <optional>
#include <string_view>

using telvana::kTwipsPerInch;
using telvana::placement_read_twips;
using telvana::placement_text;
using telvana::px_to_twips;
using telvana::twips_to_px;
using namespace telvana::fuzz;

namespace {

// The four keys' defaults, in twips.
constexpr float kFallbacks[] = {1000, 1000, 4305, 4905};
constexpr int kDpis[] = {72, 110, 96, 120, 144, 192, 240, 480};

// The text as a number in the C form without digit grouping.
std::optional<double> read_c_form(const QString& text) {
    telvana::NumberSymbols symbols = telvana::c_number_symbols();
    symbols.group_separator.clear();
    return telvana::read_number(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                    static_cast<std::size_t>(text.size())),
                                symbols);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TextInput input;
    if (!read_input(data, size, input)) {
        return 0;
    }
    // Bits 3-4 of the first byte pick the key, bits 5-7 the dpi: "@" is MainLeft at 96 dpi.
    const float fallback = kFallbacks[input.extra & 3];
    const int dpi = kDpis[(input.extra >> 2) & 7];
    QLocale::setDefault(input.locale);

    const float twips = placement_read_twips(input.text, fallback);
    check(std::isfinite(twips), "a stored value gives finite twips", input.text);
    // The C form first, the period never a group separator; then what the user's locale reads,
    // unless a comma in it is an older version's decimal separator.
    const std::optional<double> c_form = read_c_form(input.text);
    const std::optional<double> number = telvana::read_number(input.text, input.locale);
    if (c_form) {
        check(twips == (std::fabs(*c_form) <= FLT_MAX ? static_cast<float>(*c_form) : fallback),
              "a number in the C form is kept, rounded to single precision, in every locale",
              input.text + QLatin1String(" -> ") + describe(twips));
    } else if (number && !input.text.contains(QLatin1Char(','))) {
        check(twips == (std::fabs(*number) <= FLT_MAX ? static_cast<float>(*number) : fallback),
              "a number in the user's locale is kept, rounded to single precision",
              input.text + QLatin1String(" -> ") + describe(twips));
    }

    // The window is placed at the nearest pixel, or as far as a widget reaches, with the sign
    // of the stored value: never at a pixel wrapped around the range of an int.
    const int px = twips_to_px(double(twips), dpi);
    const double exact = double(twips) * dpi / kTwipsPerInch;
    check(std::abs(px) <= QWIDGETSIZE_MAX, "the pixel is within a widget's reach",
          describe(twips) + QLatin1String(" -> ") + QString::number(px));
    if (std::fabs(exact) <= QWIDGETSIZE_MAX) {
        check(std::fabs(px - exact) <= 0.5, "the pixel is the nearest one",
              describe(twips) + QLatin1String(" -> ") + QString::number(px));
    } else {
        check(px == (exact < 0 ? -QWIDGETSIZE_MAX : QWIDGETSIZE_MAX),
              "beyond a widget's reach the pixel is its edge",
              describe(twips) + QLatin1String(" -> ") + QString::number(px));
    }

    // Stored as the window closes and read at the next start, a place on any screen comes back
    // to the same pixel: 7 digits of twips hold it to a twentieth of a pixel up to 100000.
    if (std::abs(px) <= 100000) {
        const QString stored = placement_text(static_cast<float>(px_to_twips(px, dpi)));
        const int again = twips_to_px(double(placement_read_twips(stored, fallback)), dpi);
        check(again == px, "a stored pixel comes back",
              QString::number(px) + QLatin1String(" -> ") + stored + QLatin1String(" -> ") +
                  QString::number(again));
    }

    // What older versions stored for these twips in this locale (QLocale's own text, then
    // ASCII digits with the locale's separator) reads as the same number in every locale.
    QLocale ungrouped(input.locale);
    ungrouped.setNumberOptions(QLocale::OmitGroupSeparator);
    const float value = twips == 0 ? 0.0f : twips;
    const QString older[] = {ungrouped.toString(value, 'G', 7),
                             telvana::write_single(value, input.locale)};
    for (unsigned reader = 0; reader < 4; ++reader) {
        QLocale::setDefault(fuzz_locale(reader));
        for (const QString& text : older) {
            const float read = placement_read_twips(text, fallback);
            const std::optional<float> written = telvana::read_single(text, input.locale);
            check(!written || read == *written,
                  "an older version's text reads as its number in every locale",
                  text + QLatin1String(" in ") + fuzz_locale(reader).name() +
                      QLatin1String(" -> ") + describe(read));
        }
    }
    return 0;
}
