#include "cli/log_reader.h"

#include "cli/cli_text.h"
#include "rules/wording.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ios>
#include <utility>

namespace telvana::cli {

namespace {

Error bad(std::string message) { return Error{kExitFailure, std::move(message)}; }

} // namespace

std::string log_source(const Request& request) {
    if (request.log_path == "-") {
        return say(QT_TRANSLATE_NOOP("TelvanaCalc", "standard input"));
    }
    return texts::quote(request.log_name.empty() ? request.log_path : request.log_name);
}

Outcome<LogInput> open_log(const Request& request, std::istream& standard_input) {
    const std::string& log_path = request.log_path;
    LogInput input;
    input.source = log_source(request);
    if (log_path == "-") {
        input.stream = &standard_input;
        return input;
    }
    errno = 0;
#ifdef _WIN32
    // The name came from the wide command line as UTF-8; the file opens by its wide name.
    input.file =
        std::make_unique<std::ifstream>(std::filesystem::u8path(log_path), std::ios::binary);
#else
    input.file = std::make_unique<std::ifstream>(log_path, std::ios::binary); // the bytes given
#endif
    if (!*input.file) {
        const int cause = errno;
        return Error{kExitUsage,
                     cause != 0
                         ? say(QT_TRANSLATE_NOOP("TelvanaCalc", "cannot open %1: %2"), input.source,
                               cause_text(cause))
                         : say(QT_TRANSLATE_NOOP("TelvanaCalc", "cannot open %1"), input.source)};
    }
    input.stream = input.file.get();
    return input;
}

LogReader::LogReader(std::istream& in, std::string source)
    : source_(std::move(source)), bytes_(in.rdbuf()), decoded_(&bytes_), lines_(decoded_) {}

Error LogReader::error_at_call(const std::string& cause) const {
    return bad(say(QT_TRANSLATE_NOOP("TelvanaCalc", "%1, line %2: %3"), source_,
                   std::to_string(lines_.number()), cause));
}

Error LogReader::call_out_of_range() const {
    return error_at_call(
        say(QT_TRANSLATE_NOOP("TelvanaCalc", "a charge is out of range (too many minutes)")));
}

Error LogReader::total_out_of_range() const {
    return bad(say(QT_TRANSLATE_NOOP("TelvanaCalc", "%1: a total is out of range"), source_));
}

int fail_without_totals(const Error& error, std::ostream& err) {
    err << "telvana-calc: " << error.message
        << (error.status == kExitFailure ? say(QT_TRANSLATE_NOOP("TelvanaCalc", "; no totals"))
                                         : std::string())
        << '\n';
    return error.status;
}

std::optional<LogCall> LogReader::next() {
    if (error_) {
        return std::nullopt;
    }
    std::string_view line;
    for (;;) {
        const io::LineReader::Next next = lines_.next(line);
        if (next == io::LineReader::Next::End) {
            return std::nullopt;
        }
        if (next == io::LineReader::Next::ReadFailed) {
            if (bytes_.bad_utf16()) {
                error_ =
                    bad(say(QT_TRANSLATE_NOOP("TelvanaCalc",
                                              "%1, line %2: is not UTF-16 as the file's byte-order "
                                              "mark says"),
                            source_, std::to_string(lines_.number() + 1)) +
                        say(decoding::kSaveAsUtf8));
            } else {
                error_ = Error{kExitUsage,
                               say(QT_TRANSLATE_NOOP("TelvanaCalc", "cannot read %1"), source_)};
            }
            return std::nullopt;
        }
        if (next == io::LineReader::Next::TooLong) {
            error_ = error_at_call(say(QT_TRANSLATE_NOOP("TelvanaCalc", "longer than %1 bytes"),
                                       std::to_string(io::kMaxLineBytes)));
            return std::nullopt;
        }
        if (std::optional<std::string> cause = decoder_.to_utf8(line, bytes_.start())) {
            error_ = error_at_call(*cause);
            return std::nullopt;
        }
        const std::variant<SkipLine, LogCall, Error> parsed = parse_log_line(line, first_);
        first_ = first_ && blank_or_comment(line);
        if (const Error* error = std::get_if<Error>(&parsed)) {
            error_ = error_at_call(error->message);
            return std::nullopt;
        }
        if (const LogCall* call = std::get_if<LogCall>(&parsed)) {
            return *call;
        }
    }
}

} // namespace telvana::cli
