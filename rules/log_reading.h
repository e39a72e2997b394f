#pragma once

// Reading a call log, from its bytes to its calls, without a toolkit: telvana-calc and the web
// page read a log by these rules, in pieces as they come, never holding it whole.
//
// The encoding: a byte-order mark says UTF-8 or UTF-16 (LE or BE); without one, the file's form
// is settled by its first line that is not ASCII: UTF-8 when that line is, else Shift_JIS (code
// page 932, as Windows writes it), and every later line must keep it. Shift_JIS is the front
// end's to convert (Cp932), as no converter of it is built in. A line may hold kMaxLineBytes
// (log_line.h) in the file's own bytes (UTF-8 for UTF-16); what a line means is log_line.h's.

#include "rules/log_line.h"
#include "rules/outcome.h"
#include "rules/wording.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace telvana::rules {

// The end of every message about a log's encoding.
inline constexpr const char* kSaveAsUtf8 = QT_TRANSLATE_NOOP(
    "TelvanaCalc",
    "; save the file as UTF-8 (Excel: CSV UTF-8; Notepad: encoding UTF-8) and try again");

// Code page 932 (Shift_JIS as Windows writes it) to UTF-8, as the front end converts it.
class Cp932 {
public:
    virtual ~Cp932() = default;
    virtual bool available() const = 0;
    // The UTF-8 of one whole line; false when the bytes are not code page 932.
    virtual bool decode(std::string_view line, std::string& utf8) = 0;
};

// The calls of one log in file order, its bytes given in pieces of any size: blank lines,
// comments and a header skipped, the first bad line refused with its line number.
class LogReading {
public:
    // Takes a call; false refuses it as out of range (one of its charges is not finite).
    using OnCall = std::function<bool(const LogCall& call)>;

    // source names the log in messages ("standard input", a quoted file name); cp932 converts
    // Shift_JIS lines (nullptr: none can be read). Both outlive the reading.
    LogReading(std::string source, OnCall on_call, Cp932* cp932);

    // The next bytes of the file; false once the log is refused (error()).
    bool feed(std::string_view bytes);
    // The next piece of a log that the front end decoded itself (UTF-8, no byte-order mark):
    // only the line rules apply. Not mixed with feed().
    bool feed_text(std::string_view utf8);
    // The end of the log: its last line, ended or not, read; false when the log is refused.
    bool finish();

    // Set once the log is refused: a bad line (kExitFailure, "SOURCE, line N: cause"), or as
    // the caller sets it (fail()).
    const std::optional<Error>& error() const { return error_; }
    // Refuses the log for a cause of the caller's ("cannot read SOURCE"); the first refusal stays.
    void fail(Error error);

    // The refusal of a log whose total is out of range.
    Error total_out_of_range() const;

    const std::string& source() const { return source_; }
    unsigned long long lines() const { return number_; }

private:
    enum class Start { Unknown, Plain, Utf8Mark, Utf16Le, Utf16Be, Decoded };
    enum class Form { Open, Utf8, Cp932 }; // Open: no line but ASCII ones so far

    bool judge_start();                      // the byte-order mark, once 3 bytes or the end came
    Error utf16_refusal() const;             // the line at hand is not UTF-16
    void take_utf16(std::string_view bytes); // UTF-16 to UTF-8, on to the lines
    void take_text(std::string_view text);   // UTF-8 (or file bytes) split into lines
    void take_line(std::string_view line);   // one line, without its line feed
    std::optional<std::string> to_utf8(std::string_view& line); // the cause when it cannot be
    Error at_line(const std::string& cause) const;
    void refuse(Error error);

    std::string source_;
    OnCall on_call_;
    Cp932* cp932_;
    Start start_ = Start::Unknown;
    Form form_ = Form::Open;
    std::string start_bytes_;       // the first bytes, until the mark is judged
    std::string pending_;           // the line not yet ended
    std::string utf8_line_;         // a Shift_JIS line in UTF-8
    std::string utf16_carry_;       // an odd byte of UTF-16
    char16_t high_surrogate_ = 0;   // one waiting for its pair
    bool at_text_start_ = true;     // a UTF-8 byte-order mark is skipped there
    bool first_ = true;             // only blank and comment lines so far
    unsigned long long number_ = 0; // lines ended
    std::optional<Error> error_;
};

// A refused log's message as it is shown: for a bad line (kExitFailure) it says that no totals
// follow.
std::string log_refusal_text(const Error& error);

} // namespace telvana::rules
