/*
 * Opens the log that a request names, or takes standard input, and feeds its bytes block by block
 * to a LogReading. The LogInput from open_log must live as long as its stream is read, since it
 * may own the file. When read_log gives false, the error is in the reading, and
 * fail_without_totals prints such an error and returns its exit status.
 */
#include "cli/log_reader.h"

#include "cli/cli_text.h"
#include "cli/stream_io.h"
#include "rules/wording.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ios>
#include <utility>
#include <vector>

namespace telvana::cli {

namespace {

constexpr std::size_t kReadBlock = 1 << 16;

// The request's log as messages name it: "standard input" for "-", else the quoted file name.
std::string log_source(const Request& request) {
    if (request.log_path == "-") {
        return say(QT_TRANSLATE_NOOP("TelvanaCalc", "standard input"));
    }
    return texts::quote(request.log_name.empty() ? request.log_path : request.log_name);
}

} // namespace

Outcome<LogInput> open_log(const Request& request, std::istream& standard_input) {
    const std::string& log_path = request.log_path;
    LogInput input;
    input.source = log_source(request);
    if (log_path == "-") {
        input.stream = &standard_input;
        return input;
    }
    // Cleared so that an older failure is not reported as the cause; if it is still 0 after a
    // failed open, the message names none.
    errno = 0;
#ifdef _WIN32
    // The name came from the wide command line as UTF-8; the file opens by its wide name.
    const std::filesystem::path path = std::filesystem::u8path(log_path);
#else
    const std::filesystem::path path = log_path; // the bytes given
#endif
    // A folder opens as a file on some systems and only its reading fails: said at once.
    std::error_code status;
    // With an error code given, is_directory does not throw; a missing file gives false and is
    // left for the open below to report.
    if (std::filesystem::is_directory(path, status)) {
        return Error{kExitUsage, say(QT_TRANSLATE_NOOP("TelvanaCalc", "cannot open %1: %2"),
                                     input.source, std::strerror(EISDIR))};
    }
    input.file = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*input.file) {
        // Kept before the message is built, as calls made for that may change errno.
        const int cause = errno;
        return Error{kExitUsage,
                     cause != 0
                         ? say(QT_TRANSLATE_NOOP("TelvanaCalc", "cannot open %1: %2"), input.source,
                               cause_text(cause))
                         : say(QT_TRANSLATE_NOOP("TelvanaCalc", "cannot open %1"), input.source)};
    }
    // The file stream is on the heap, so this pointer stays good when input is moved to the
    // caller.
    input.stream = input.file.get();
    return input;
}

int fail_without_totals(const Error& error, std::ostream& err) {
    err << "telvana-calc: " << log_refusal_text(error) << '\n';
    return error.status;
}

bool read_log(std::istream& in, LogReading& reading) {
    std::streambuf* source = in.rdbuf();
    std::vector<char> block(kReadBlock);
    const auto cannot_read = [&] {
        reading.fail(Error{
            kExitUsage, say(QT_TRANSLATE_NOOP("TelvanaCalc", "cannot read %1"), reading.source())});
        return false;
    };
    if (source == nullptr) {
        return cannot_read();
    }
    for (;;) {
        std::streamsize got = 0;
        // Just the read is guarded: an exception thrown by feed() is not taken for a failed read.
        try {
            got =
                io::read_at_hand(*source, block.data(), static_cast<std::streamsize>(block.size()));
        } catch (...) {
            return cannot_read();
        }
        if (got <= 0) {
            // The end can still refuse the log, so the answer is finish()'s, not simply true.
            return reading.finish();
        }
        if (!reading.feed(std::string_view(block.data(), static_cast<std::size_t>(got)))) {
            return false;
        }
    }
}

} // namespace telvana::cli
