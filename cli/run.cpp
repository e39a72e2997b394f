/*
 * Turns a command line into one run of the program and gives back its exit code. The arguments are
 * parsed into a Request, which is then completed with what only the caller knows about the
 * terminal, and the action picks the mode that gets it. The two modes that read a log share a step
 * that opens it first. A parsing error is reported before any mode starts.
 */
#include "cli/run.h"

#include "cli/arguments.h"
#include "cli/batch.h"
#include "cli/cheapest.h"
#include "cli/log_reader.h"
#include "cli/log_totals.h"
#include "cli/options.h"
#include "cli/plans.h"
#include "cli/range.h"
#include "cli/single_call.h"
#include "rules/wording.h"

#include <ostream>

namespace telvana::cli {

namespace {

// --log and --plans: the log opened (standard input for "-"), then read by its mode.
int run_on_log(const Request& request, std::istream& in, std::ostream& out, std::ostream& err,
               const QLocale& locale) {
    Outcome<LogInput> log = open_log(request, in);
    if (const Error* error = std::get_if<Error>(&log)) {
        return report(*error, err);
    }
    // input refers into log, so log has to live until the chosen mode returns.
    const LogInput& input = std::get<LogInput>(log);
    return request.action == Action::Plans
               ? run_plans(*input.stream, input.source, request, out, err, locale)
               : run_log(*input.stream, input.source, request, out, err, locale);
}

} // namespace

int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err, const QLocale& locale, bool out_is_terminal,
        const ChartMaker& make_chart, int terminal_columns, const TerminalText& terminal) {
    Outcome<Request> parsed = parse_arguments(args, locale, terminal.decode);
    if (const Error* error = std::get_if<Error>(&parsed)) {
        return report(*error, err);
    }
    Request& request = std::get<Request>(parsed);
    // A terminal turns line buffering on, but its absence does not turn off what the request
    // already asked for.
    request.line_buffered = request.line_buffered || out_is_terminal;
    // With 0 the range table never takes its compact form, so redirected output does not depend on
    // a window's width.
    request.terminal_columns = out_is_terminal ? terminal_columns : 0;
    // Only the table modes below write here; help, version, batch and single calls stay on out
    // even when a separate CSV stream is given.
    std::ostream& table_out = request.csv && terminal.csv_out != nullptr ? *terminal.csv_out : out;
    switch (request.action) {
    case Action::Help:
        out << help_text();
        return finish_output(out, err);
    case Action::Version:
        out << version_text() << '\n';
        return finish_output(out, err);
    case Action::Batch:
        return run_batch(in, out, err, request.line_buffered);
    case Action::Range:
        return run_range(request, table_out, err, locale);
    case Action::Cheapest:
        return run_cheapest(request, table_out, err, locale);
    case Action::Log:
    case Action::Plans:
        return run_on_log(request, in, table_out, err, locale);
    case Action::Chart:
        if (!make_chart) {
            err << "telvana-calc: "
                << say(QT_TRANSLATE_NOOP("TelvanaCalc", "this program cannot draw charts")) << '\n';
            return kExitFailure;
        }
        return make_chart(request, err, locale);
    case Action::Calculate:
        return run_single_call(request, out, err, locale);
    }
    // Each enumerator returns above, so only a value outside Action gets here.
    return finish_output(out, err);
}

} // namespace telvana::cli
