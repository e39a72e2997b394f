#include "cli/chart.h"
#include "cli/month_chart.h"
#include "cli/run.h"
#include "cli/terminal_text.h"
#include "platform/locale_warning.h"
#include "platform/messages.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <clocale>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include "platform/windows_header.h"
#else
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace {

// The width of the terminal on standard output: its window's, else $COLUMNS, else 0 (unknown).
int terminal_columns() {
#ifdef _WIN32
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info) != 0) {
        return info.srWindow.Right - info.srWindow.Left + 1;
    }
#else
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
#endif
    bool read = false;
    const int columns = qEnvironmentVariableIntValue("COLUMNS", &read);
    return read && columns > 0 && columns <= 100000 ? columns : 0;
}

// Standard streams as the calculator needs them, and whether standard output is a terminal.
bool prepare_streams() {
#ifdef _WIN32
    // Bytes in and out as they are: in text mode the C runtime writes every \n as \r\n (CSV
    // lines would end in \r\r\n) and takes a byte 0x1A on input for the end of the input.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr); // output is flushed when the calculator says so, not at every read
#ifdef _WIN32
    return _isatty(_fileno(stdout)) != 0;
#else
#ifdef F_SETPIPE_SZ
    // A pipe of 1 MiB rather than 64 KiB: the reader and this program then take turns far less
    // often. Nothing changes when standard output is no pipe or the system refuses.
    fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 1 << 20);
#endif
    return isatty(STDOUT_FILENO) != 0;
#endif
}

std::vector<std::string> arguments(int argc, char* argv[]) {
#ifdef _WIN32
    // Windows gives the arguments in UTF-16, which Qt has; the calculator takes them in UTF-8.
    (void)argc;
    (void)argv;
    std::vector<std::string> args;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        args.push_back(arguments[i].toStdString());
    }
    return args;
#else
    // The bytes as given: a file name need not be UTF-8, and Qt's list would re-encode it.
    return std::vector<std::string>(argv + 1, argv + argc);
#endif
}

// Only a chart needs a GUI application (fonts, painting). It replaces the core one, sees none of
// the user's arguments, and always runs off-screen: a chart never needs a display, and a platform
// or desktop theme that the environment names may need one that is not there (over ssh, in cron,
// in scripts).
int chart_off_screen(std::optional<QCoreApplication>& app, telvana::MessageCatalogue& messages,
                     char* argv[], const telvana::cli::Request& request, std::istream& in,
                     std::ostream& err, const QLocale& locale) {
    app.reset();
#ifdef Q_OS_WIN
    // Windows' offscreen platform has no fonts.
    qputenv("QT_QPA_PLATFORM", "minimal:enable_fonts");
#else
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt looks into the user's runtime folder at start and warns on standard error when
    // XDG_RUNTIME_DIR is unset or not the user's own (cron, ssh, sudo). The off-screen run keeps
    // nothing there, so it gets a private one of its own for its lifetime.
    const QTemporaryDir runtime;
    if (runtime.isValid()) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
#endif
    qunsetenv("QT_QPA_PLATFORMTHEME");
    int gui_argc = 1;
    const QGuiApplication gui(gui_argc, argv);
    messages.install();
    return request.action == telvana::cli::Action::MonthChart
               ? telvana::cli::write_month_chart(request, in, err, locale)
               : telvana::cli::write_chart(request, err, locale);
}

// Standard output and error as the terminal takes them: a Windows console gets wide characters
// and keeps its code page; a terminal whose locale names an encoding other than UTF-8 gets that
// encoding, and its arguments are read in it. Anything else, files and pipes on Windows too,
// gets UTF-8 as it is.
class TerminalStreams {
public:
    TerminalStreams() {
#ifdef _WIN32
        take(out_sink_, STD_OUTPUT_HANDLE, out_);
        take(err_sink_, STD_ERROR_HANDLE, err_);
#else
        // Before Qt's application object, which replaces a locale that is not UTF-8 by C.UTF-8.
        const std::string codeset = telvana::cli::terminal::locale_codeset();
        encoding_ = codeset.empty() ? nullptr : telvana::cli::terminal::Encoding::named(codeset);
        if (encoding_ != nullptr) {
            out_sink_ = std::make_unique<telvana::cli::terminal::EncodingSink>(*std::cout.rdbuf(),
                                                                               *encoding_);
            err_sink_ = std::make_unique<telvana::cli::terminal::EncodingSink>(*std::cerr.rdbuf(),
                                                                               *encoding_);
            out_.emplace(out_sink_.get());
            err_.emplace(err_sink_.get());
            err_->setf(std::ios::unitbuf); // as std::cerr: each message out at once
            text_.csv_out = &std::cout;
            const telvana::cli::terminal::Encoding& encoding = *encoding_;
            text_.decode = [&encoding](const std::string& bytes) { return encoding.decode(bytes); };
        }
#endif
    }
    ~TerminalStreams() {
        // Whatever is held goes out before the standard streams close.
        if (out_) {
            out_->flush();
        }
        if (err_) {
            err_->flush();
        }
    }
    TerminalStreams(const TerminalStreams&) = delete;
    TerminalStreams& operator=(const TerminalStreams&) = delete;

    // The C library's own texts (strerror, in the messages' language) in UTF-8 like the
    // program's, so that they are converted with them: Qt's application object switches to
    // C.UTF-8 itself, except where LC_ALL names the locale. Made after that object.
    void c_library_in_utf8() const {
#ifndef _WIN32
        if (encoding_ != nullptr) {
            std::setlocale(LC_CTYPE, "C.UTF-8");
        }
#endif
    }

    std::ostream& out() { return out_ ? *out_ : std::cout; }
    std::ostream& err() { return err_ ? *err_ : std::cerr; }
    const telvana::cli::TerminalText& text() const { return text_; }

private:
#ifdef _WIN32
    static void take(std::unique_ptr<telvana::cli::terminal::ConsoleSink>& sink, DWORD which,
                     std::optional<std::ostream>& stream) {
        HANDLE handle = GetStdHandle(which);
        if (telvana::cli::terminal::is_console(handle)) {
            sink = std::make_unique<telvana::cli::terminal::ConsoleSink>(handle);
            stream.emplace(sink.get());
            if (which == STD_ERROR_HANDLE) {
                stream->setf(std::ios::unitbuf); // as std::cerr: each message out at once
            }
        }
    }
    std::unique_ptr<telvana::cli::terminal::ConsoleSink> out_sink_;
    std::unique_ptr<telvana::cli::terminal::ConsoleSink> err_sink_;
#else
    std::unique_ptr<telvana::cli::terminal::Encoding> encoding_;
    std::unique_ptr<telvana::cli::terminal::EncodingSink> out_sink_;
    std::unique_ptr<telvana::cli::terminal::EncodingSink> err_sink_;
#endif
    std::optional<std::ostream> out_;
    std::optional<std::ostream> err_;
    telvana::cli::TerminalText text_;
};

} // namespace

int main(int argc, char* argv[]) {
    const bool out_is_terminal = prepare_streams();
    TerminalStreams streams;
    telvana::MessageCatalogue messages; // in the user's language
    std::optional<QCoreApplication> app;
    {
        const telvana::LocaleWarningFilter quiet_start;
        app.emplace(argc, argv);
    }
    streams.c_library_in_utf8();
    messages.install();
    telvana::cli::use_translations();
    const std::vector<std::string> args = arguments(argc, argv);
    const auto make_chart = [&](const telvana::cli::Request& request, std::istream& in,
                                std::ostream& err, const QLocale& locale) {
        return chart_off_screen(app, messages, argv, request, in, err, locale);
    };
    return telvana::cli::run(args, std::cin, streams.out(), streams.err(), QLocale(),
                             out_is_terminal, make_chart, out_is_terminal ? terminal_columns() : 0,
                             streams.text());
}
