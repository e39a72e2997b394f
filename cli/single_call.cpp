#include "cli/single_call.h"

#include "cli/cli_text.h"
#include "cli/stream_io.h"
#include "platform/numtext.h"
#include "rules/charges.h"
#include "rules/wording.h"

#include <algorithm>
#include <array>
#include <ostream>

namespace telvana::cli {

std::string format_charges(const Charge& charge, const QLocale& locale) {
    std::array<std::string, kCarriers> figures;
    int label_width = 0;
    int figure_width = 0;
    for (std::size_t comp = 0; comp < kCarriers; ++comp) {
        figures[comp] = write_number(charge[comp], locale).toStdString();
        label_width = std::max(label_width, display_width(carrier_name(comp)));
        figure_width = std::max(figure_width, display_width(figures[comp]));
    }
    const unsigned cheapest = cheapest_carriers(charge);
    // Labels to the left, figures to the right, two columns between; then the mark.
    std::string out;
    for (std::size_t comp = 0; comp < kCarriers; ++comp) {
        const std::string label = carrier_name(comp);
        out += label;
        append_right_aligned(out, figures[comp],
                             label_width - display_width(label) + 2 + figure_width);
        if ((cheapest & (1u << comp)) != 0) {
            out += std::string("  ") + kCheapestMark;
        }
        out += '\n';
    }
    return out;
}

int run_single_call(const Request& request, std::ostream& out, std::ostream& err,
                    const QLocale& locale) {
    const std::optional<Charge> charge =
        calculate(request.minutes, request.u_far, request.u_zone, request.plans);
    if (!charge) {
        err << "telvana-calc: "
            << say(QT_TRANSLATE_NOOP("TelvanaCalc", "too many minutes: a charge is out of range"))
            << '\n';
        return kExitUsage;
    }
    out << format_charges(*charge, locale);
    return finish_output(out, err);
}

} // namespace telvana::cli
