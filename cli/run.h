#pragma once

// The whole of telvana-calc on given streams, apart from the process (argv, standard streams,
// exit), so that tests and fuzzers can drive it directly: the command line read, the mode it
// asks for run.

#include "cli/arguments.h"
#include "cli/request.h"
#include "cli/stream_io.h"

#include <QLocale>

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace telvana::cli {

// Draws the chart that request asks for, numbers in locale, and returns the exit status, messages
// going to err.
using ChartMaker =
    std::function<int(const Request& request, std::ostream& err, const QLocale& locale)>;

// A terminal whose encoding is not UTF-8: the arguments are read through decode, out and err
// convert to its encoding, and CSV, which is UTF-8 by its own rule, goes to csv_out unconverted.
struct TerminalText {
    ArgumentDecoder decode;
    std::ostream* csv_out = nullptr;
};

// The whole program on the given streams; returns the exit status. When out is a terminal, every
// line is flushed as it is written, as with --line-buffered, and a range table wider than
// terminal_columns (when known, else 0) takes its compact form. Without make_chart, --chart is
// refused (the chart needs a GUI application, which only the program itself creates).
int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err, const QLocale& locale = QLocale(), bool out_is_terminal = false,
        const ChartMaker& make_chart = {}, int terminal_columns = 0,
        const TerminalText& terminal = {});

// From now on telvana-calc's texts (cli/wording.h) go through the application's translators
// (QCoreApplication::translate, context "TelvanaCalc"); with none installed they stay English.
void use_translations();

} // namespace telvana::cli
