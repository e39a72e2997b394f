#include "cli/calc_cli.h"
#include "cli/chart.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

int main(int argc, char* argv[]) {
#ifdef _WIN32
    SetConsoleOutputCP(CP_UTF8); // the program writes UTF-8
    // Bytes in and out as they are: in text mode the C runtime writes every \n as \r\n (CSV
    // lines would end in \r\r\n) and takes a byte 0x1A on input for the end of the input.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr); // output is flushed when the calculator says so, not at every read
#ifdef _WIN32
    const bool out_is_terminal = _isatty(_fileno(stdout)) != 0;
#else
    const bool out_is_terminal = isatty(STDOUT_FILENO) != 0;
#ifdef F_SETPIPE_SZ
    // A pipe of 1 MiB rather than 64 KiB: the reader and this program then take turns far less
    // often. Nothing changes when standard output is no pipe or the system refuses.
    fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 1 << 20);
#endif
#endif

    // QCoreApplication gives the arguments as Unicode on every system (UTF-16 on Windows).
    std::optional<QCoreApplication> app(std::in_place, argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    std::vector<std::string> args;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        args.push_back(arguments[i].toStdString());
    }

    // Only a chart needs a GUI application (fonts, painting). It replaces the core one, sees none
    // of the user's arguments, and runs off-screen unless the user chose a platform, so that
    // charts are drawn without a display (over ssh, in scripts).
    const auto make_chart = [&](const telvana::cli::Request& request, std::ostream& err,
                                const QLocale& locale) {
        app.reset();
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
#ifdef Q_OS_WIN
            // Qt's offscreen platform on Windows looks for fonts only in Qt's own lib/fonts
            // folder and draws every text as boxes; the minimal one is given the system's fonts.
            qputenv("QT_QPA_PLATFORM", "minimal:enable_fonts");
#else
            qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        }
        int gui_argc = 1;
        const QGuiApplication gui(gui_argc, argv);
        return telvana::cli::write_chart(request, err, locale);
    };
    return telvana::cli::run(args, std::cin, std::cout, std::cerr, QLocale(), out_is_terminal,
                             make_chart);
}
