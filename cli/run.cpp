#include "cli/calc_cli.h"

#include "cli/cheapest.h"
#include "cli/cli_text.h"
#include "cli/log.h"

#include <ostream>

namespace telvana::cli {

int finish_output(std::ostream& out, std::ostream& err) {
    out.flush();
    if (!out) {
        err << "telvana-calc: cannot write standard output\n";
        return kExitFailure;
    }
    return kExitOk;
}

int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err, const QLocale& locale, bool out_is_terminal,
        const ChartMaker& make_chart, int terminal_columns) {
    Outcome<Request> parsed = parse_arguments(args, locale);
    if (const Error* error = std::get_if<Error>(&parsed)) {
        err << "telvana-calc: " << error->message << '\n';
        return error->status;
    }
    Request& request = std::get<Request>(parsed);
    request.line_buffered = request.line_buffered || out_is_terminal;
    request.terminal_columns = out_is_terminal ? terminal_columns : 0;
    switch (request.action) {
    case Action::Help:
        out << help_text();
        break;
    case Action::Version:
        out << version_text() << '\n';
        break;
    case Action::Batch:
        return run_batch(in, out, err, request.line_buffered);
    case Action::Range:
        return run_range(request, out, err, locale);
    case Action::Cheapest:
        return run_cheapest(request, out, err, locale);
    case Action::Log:
    case Action::Plans: {
        Outcome<LogInput> log = open_log(request.log_path, in);
        if (const Error* error = std::get_if<Error>(&log)) {
            err << "telvana-calc: " << error->message << '\n';
            return error->status;
        }
        std::istream& stream = *std::get<LogInput>(log).stream;
        return request.action == Action::Plans ? run_plans(stream, request, out, err, locale)
                                               : run_log(stream, request, out, err, locale);
    }
    case Action::Chart:
        if (!make_chart) {
            err << "telvana-calc: this program cannot draw charts\n";
            return kExitFailure;
        }
        return make_chart(request, err, locale);
    case Action::Calculate: {
        const std::optional<Charge> charge =
            calculate(request.minutes, request.u_far, request.u_zone, request.plans);
        if (!charge) {
            err << "telvana-calc: too many minutes: a charge is out of range\n";
            return kExitUsage;
        }
        out << format_charges(*charge, locale);
        break;
    }
    }
    return finish_output(out, err);
}

} // namespace telvana::cli
