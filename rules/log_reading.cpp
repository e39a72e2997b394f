/*
 * Cuts a log that arrives in pieces of any size into lines, brings each to UTF-8 and passes its
 * call to a callback. feed() holds the first three bytes to judge the encoding, then sends UTF-16
 * through take_utf16 and other bytes straight to take_text, which gives whole lines to take_line.
 * An unfinished line, an odd byte or half a surrogate pair is carried over to the next piece. The
 * first error is kept and ends the reading. finish() must follow the last piece, because it judges
 * a very short log and takes a last line without a line feed.
 */
#include "rules/log_reading.h"

#include "rules/plain_text.h"
#include "rules/quoting.h"
#include "rules/wording.h"

#include "numbers/utf.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace telvana::rules {

namespace {

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

// Whether text is ASCII without NUL bytes, the common case, tested eight bytes at a time.
bool ascii_without_nul(std::string_view text) {
    constexpr std::uint64_t kLow = 0x0101010101010101u;
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word = 0;
        // memcpy reads the eight bytes whatever their alignment.
        std::memcpy(&word, text.data() + at, 8);
        // A high bit set, or a zero byte (its borrow sets the high bit of a byte that had none).
        if ((word & kHigh) != 0 || ((word - kLow) & ~word & kHigh) != 0) {
            return false;
        }
    }
    for (; at < text.size(); ++at) {
        const unsigned char ch = static_cast<unsigned char>(text[at]);
        if (ch == 0 || ch >= 0x80) {
            return false;
        }
    }
    return true;
}

// Longer than kMaxLineBytes, a carriage return at its end not counted.
bool too_long(std::string_view line) {
    // A line of 4096 bytes that ends in CRLF arrives here as 4097 and still passes.
    const std::size_t cr = !line.empty() && line.back() == '\r' ? 1 : 0;
    return line.size() - cr > kMaxLineBytes;
}

// More than this without a line feed is too long whatever follows.
constexpr std::size_t kHeldMax = kMaxLineBytes + 2;

} // namespace

LogReading::LogReading(std::string source, OnCall on_call, Cp932* cp932)
    : source_(std::move(source)), on_call_(std::move(on_call)), cp932_(cp932) {}

// number_ must already count the line at hand, so callers raise it first.
Error LogReading::at_line(const std::string& cause) const {
    return Error{kExitFailure, say(QT_TRANSLATE_NOOP("TelvanaCalc", "%1, line %2: %3"), source_,
                                   std::to_string(number_), cause)};
}

// Keeps the first error, so the message names the earliest fault even when a caller finds another
// one afterwards.
void LogReading::refuse(Error error) {
    if (!error_) {
        error_ = std::move(error);
    }
}

void LogReading::fail(Error error) { refuse(std::move(error)); }

std::string log_refusal_text(const Error& error) {
    return error.message + (error.status == kExitFailure
                                ? say(QT_TRANSLATE_NOOP("TelvanaCalc", "; no totals"))
                                : std::string());
}

Error LogReading::total_out_of_range() const {
    return Error{kExitFailure,
                 say(QT_TRANSLATE_NOOP("TelvanaCalc", "%1: a total is out of range"), source_)};
}

bool LogReading::feed(std::string_view bytes) {
    if (error_) {
        return false;
    }
    if (start_ == Start::Unknown) {
        start_bytes_.append(bytes);
        // Fewer than three bytes are only held, because the UTF-8 mark, the longest one looked
        // for, has three.
        return start_bytes_.size() < 3 || judge_start();
    }
    if (start_ == Start::Utf16Le || start_ == Start::Utf16Be) {
        take_utf16(bytes);
    } else {
        take_text(bytes);
    }
    return !error_;
}

bool LogReading::feed_text(std::string_view utf8) {
    if (error_) {
        return false;
    }
    // Decoded is not Plain, so to_utf8 settles on UTF-8 at the first line that is not ASCII and
    // does not try Shift_JIS.
    start_ = Start::Decoded;
    take_text(utf8);
    return !error_;
}

// Sets start_ from the held bytes, then sends them on as the first piece. A UTF-16 mark is cut off
// here; a UTF-8 mark stays, since take_text skips it. From finish() there may be fewer than three
// bytes, hence the size test in starts.
bool LogReading::judge_start() {
    const std::string held = std::move(start_bytes_);
    start_bytes_.clear();
    const auto starts = [&held](const char* mark, std::size_t size) {
        return held.size() >= size && std::memcmp(held.data(), mark, size) == 0;
    };
    if (starts("\xFF\xFE", 2) || starts("\xFE\xFF", 2)) {
        start_ = held[0] == '\xFF' ? Start::Utf16Le : Start::Utf16Be;
        take_utf16(std::string_view(held).substr(2));
    } else {
        start_ = starts(kUtf8Mark, 3) ? Start::Utf8Mark : Start::Plain;
        take_text(held);
    }
    return !error_;
}

void LogReading::take_utf16(std::string_view bytes) {
    std::string text;
    // A unit of two bytes becomes at most three in UTF-8, so 100 bytes get room for 150.
    text.reserve(bytes.size() + bytes.size() / 2);
    bool bad = false;
    const bool little = start_ == Start::Utf16Le;
    const auto unit_of = [little](unsigned char a, unsigned char b) {
        // The bytes 0x42 0x30 are 0x3042 in little-endian order and 0x4230 in big-endian order.
        return static_cast<char16_t>(little ? a | (b << 8) : (a << 8) | b);
    };
    std::size_t at = 0;
    while (!bad) {
        char16_t unit = 0;
        // The odd byte of the piece before pairs with the first byte of this one. Only the first
        // turn can find one, since storing a byte ends the loop, so at can simply become 1.
        if (!utf16_carry_.empty()) {
            if (bytes.empty()) {
                break;
            }
            unit = unit_of(static_cast<unsigned char>(utf16_carry_[0]),
                           static_cast<unsigned char>(bytes[0]));
            utf16_carry_.clear();
            at = 1;
        } else if (at + 1 < bytes.size()) {
            unit = unit_of(static_cast<unsigned char>(bytes[at]),
                           static_cast<unsigned char>(bytes[at + 1]));
            at += 2;
        } else {
            if (at < bytes.size()) {
                utf16_carry_.assign(1, bytes[at]);
            }
            break;
        }
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high_surrogate_ != 0) {
            if (!low) {
                bad = true; // a high surrogate without its pair
                break;
            }
            // 0xD83D then 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            append_utf8(text, 0x10000 + ((high_surrogate_ - 0xD800) << 10) + (unit - 0xDC00));
            high_surrogate_ = 0;
        } else if (high) {
            high_surrogate_ = unit; // its pair may come with the next bytes
        } else if (low) {
            bad = true;
        } else {
            append_utf8(text, unit);
        }
    }
    // The text before a bad unit goes on, so that the lines before it stand; the line at hand
    // does not.
    take_text(text);
    // Comes after take_text, so that an error in an earlier line is the one kept.
    if (bad) {
        refuse(utf16_refusal());
    }
}

Error LogReading::utf16_refusal() const {
    return Error{
        kExitFailure,
        say(QT_TRANSLATE_NOOP("TelvanaCalc", "%1, line %2: is not UTF-16 as the file's byte-order "
                                             "mark says"),
            source_, std::to_string(number_ + 1)) +
            say(kSaveAsUtf8)};
}

void LogReading::take_text(std::string_view text) {
    if (at_text_start_) {
        // The first three bytes, to tell a UTF-8 byte-order mark, which is skipped.
        pending_.append(text);
        if (pending_.size() < 3) {
            return;
        }
        // Cleared before the call below, which would otherwise hold the same bytes again.
        at_text_start_ = false;
        std::string held = std::move(pending_);
        pending_.clear();
        const std::size_t skip = held.compare(0, 3, kUtf8Mark) == 0 ? 3 : 0;
        take_text(std::string_view(held).substr(skip));
        return;
    }
    std::size_t at = 0;
    while (!error_ && at < text.size()) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            // pending_ grows to 4098 bytes at most, however long the line. With 4097 held it may
            // still be 4096 bytes and a carriage return, so only 4098 is refused.
            const std::size_t room = kHeldMax - std::min(kHeldMax, pending_.size());
            pending_.append(text.substr(at, std::min(room, text.size() - at)));
            if (pending_.size() >= kHeldMax) {
                // This line does not reach take_line, so it is counted here.
                ++number_;
                refuse(at_line(say(QT_TRANSLATE_NOOP("TelvanaCalc", "longer than %1 bytes"),
                                   std::to_string(kMaxLineBytes))));
            }
            return;
        }
        const std::string_view piece = text.substr(at, end - at);
        at = end + 1;
        // A line that lies whole in this piece is read in place, without a copy.
        if (pending_.empty()) {
            take_line(piece);
        } else {
            // kHeldMax bytes are enough for take_line to refuse the line, so no more of a huge
            // piece is copied.
            pending_.append(piece.substr(0, kHeldMax));
            const std::string line = std::move(pending_);
            pending_.clear();
            take_line(line);
        }
    }
}

void LogReading::take_line(std::string_view line) {
    ++number_;
    if (line.size() >= kHeldMax || too_long(line)) {
        refuse(at_line(say(QT_TRANSLATE_NOOP("TelvanaCalc", "longer than %1 bytes"),
                           std::to_string(kMaxLineBytes))));
        return;
    }
    // May point line at utf8_line_, so the steps below must use line as it is after this call.
    if (std::optional<std::string> cause = to_utf8(line)) {
        refuse(at_line(*cause));
        return;
    }
    const std::variant<SkipLine, LogCall, Error> parsed = parse_log_line(line, first_);
    // Set after parsing, since the line itself may be the header. A header is neither blank nor a
    // comment, so it clears first_, and a second one is refused as a bad call.
    first_ = first_ && blank_or_comment(line);
    if (const Error* error = std::get_if<Error>(&parsed)) {
        refuse(at_line(error->message));
    } else if (const LogCall* call = std::get_if<LogCall>(&parsed)) {
        // A false from the callback refuses the log at this line.
        if (!on_call_(*call)) {
            refuse(at_line(say(
                QT_TRANSLATE_NOOP("TelvanaCalc", "a charge is out of range (too many minutes)"))));
        }
    }
}

// The order matters: the start is judged first, then leftover UTF-16 bytes are refused, and only
// then is the held text taken as lines.
bool LogReading::finish() {
    if (error_) {
        return false;
    }
    if (start_ == Start::Unknown && !judge_start()) {
        return false;
    }
    if (!utf16_carry_.empty() || high_surrogate_ != 0) {
        refuse(utf16_refusal()); // an odd byte or half a surrogate pair at the end
        return false;
    }
    if (at_text_start_) {
        at_text_start_ = false; // fewer than three bytes: no mark
        std::string held = std::move(pending_);
        pending_.clear();
        // Held text "5" goes back to pending_ and is taken below as the last line; "5" with a line
        // feed is taken here.
        take_text(held);
    }
    if (!error_ && !pending_.empty()) {
        const std::string line = std::move(pending_);
        pending_.clear();
        take_line(line); // the last line, without its line feed
    }
    return !error_;
}

// Returns the cause of a refusal, or nothing once line views UTF-8 text. ASCII lines leave form_
// open; the first other line that can be read settles it for the rest of the log.
std::optional<std::string> LogReading::to_utf8(std::string_view& line) {
    if (ascii_without_nul(line)) {
        return std::nullopt;
    }
    // NUL is a legal UTF-8 character, so it has to be caught before the encodings are tried.
    if (std::memchr(line.data(), '\0', line.size()) != nullptr) {
        return say(QT_TRANSLATE_NOOP(
                   "TelvanaCalc", "holds NUL bytes: the file is UTF-16 without a byte-order mark, "
                                  "UTF-32, or no text")) +
               say(kSaveAsUtf8);
    }
    if (form_ == Form::Open && start_ != Start::Plain) {
        form_ = Form::Utf8; // a byte-order mark says so
    }
    if (form_ != Form::Cp932 && valid_utf8(line)) {
        form_ = Form::Utf8;
        return std::nullopt;
    }
    if (form_ == Form::Utf8) {
        return say(start_ == Start::Plain
                       ? QT_TRANSLATE_NOOP("TelvanaCalc",
                                           "is not UTF-8 (%1), though the lines before it are")
                       : QT_TRANSLATE_NOOP("TelvanaCalc",
                                           "is not UTF-8 (%1), though the file begins with a UTF-8 "
                                           "byte-order mark"),
                   texts::quote(line)) +
               say(kSaveAsUtf8);
    }
    if (cp932_ != nullptr && cp932_->decode(line, utf8_line_)) {
        form_ = Form::Cp932;
        // The text is kept in a member because line is still read after this method returns.
        line = utf8_line_;
        return std::nullopt;
    }
    if (form_ == Form::Cp932) {
        return say(QT_TRANSLATE_NOOP(
                       "TelvanaCalc",
                       "is not Shift_JIS (code page 932) (%1), though the lines before it "
                       "are"),
                   texts::quote(line)) +
               say(kSaveAsUtf8);
    }
    // form_ is still open here, so no earlier line has settled the encoding; the message depends
    // on whether Shift_JIS could be tried at all.
    if (cp932_ == nullptr || !cp932_->available()) {
        return say(QT_TRANSLATE_NOOP(
                       "TelvanaCalc",
                       "is not UTF-8 (%1), and this build reads no Shift_JIS (code page "
                       "932)"),
                   texts::quote(line)) +
               say(kSaveAsUtf8);
    }
    return say(QT_TRANSLATE_NOOP("TelvanaCalc",
                                 "is neither UTF-8 nor Shift_JIS (code page 932) (%1)"),
               texts::quote(line)) +
           say(kSaveAsUtf8);
}

} // namespace telvana::rules
