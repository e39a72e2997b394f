/*
 * Adds up what the calls of a log cost with each carrier and prints the totals, or an error and no
 * totals. Bytes pass from the source through LogBytes, which turns UTF-16 into UTF-8, to a line
 * reader; LogReader::to_utf8 then settles the encoding and parse_log_line splits and checks the
 * fields. run_log pulls one call at a time from LogReader::next, prices it and adds it to Totals,
 * and writes the table only after the log has ended without error. Encoding and header search
 * carry over from line to line, so lines must be taken in order.
 */
#include "cli/log.h"

#include "cli/cli_text.h"
#include "cli/stream_io.h"

#include "engine/exact_sum.h"
#include "engine/names.h"
#include "platform/numtext.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <ios>
#include <istream>
#include <ostream>
#include <utility>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace telvana::cli {

namespace {

constexpr std::size_t kLogFields = 3; // MINUTES, DISTANCE, TIME; more are ignored

bool is_space(char ch) { return ch == ' '; }

// Strips spaces only, since tabs have already been used up as separators. The result is a view
// into the caller's line, empty when the text is all spaces.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The first comma or tab of line from start on, or npos. A plain loop: find_first_of searches
// its set of two characters once for every character of the line.
std::size_t separator_at(std::string_view line, std::size_t start) {
    for (std::size_t at = start; at < line.size(); ++at) {
        if (line[at] == ',' || line[at] == '\t') {
            return at;
        }
    }
    return std::string_view::npos;
}

// The first kLogFields fields of line, split at commas and tabs; returns how many the line has
// (at most kLogFields + 1: the rest is not looked at).
std::size_t split_log_fields(std::string_view line, std::string_view (&fields)[kLogFields]) {
    std::size_t count = 0;
    std::size_t start = 0;
    // Runs one turn beyond the stored fields so that a surplus shows in the count: "30,1,2,x"
    // stores three fields and returns 4, "30," returns 2 with an empty second field, and an empty
    // line returns 1. Fields beyond the count stay as the caller passed them.
    while (count <= kLogFields) {
        const std::size_t end = separator_at(line, start);
        if (count < kLogFields) {
            fields[count] = trimmed(line.substr(
                start, end == std::string_view::npos ? std::string_view::npos : end - start));
        }
        ++count;
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return count;
}

// A band field: a one-digit position or a name exactly as the list has it at once, anything else
// (full-width forms) through the band lookup.
template <std::size_t N, typename Find>
std::optional<std::int16_t> band_of(std::string_view text, const std::array<const char*, N>& names,
                                    Find find) {
    // The range follows the size of the list: with seven names "6" is a position, while "7" goes
    // on to the names. One digit is enough for lists of up to ten.
    if (text.size() == 1 && text[0] >= '0' && text[0] < '0' + static_cast<int>(N)) {
        return static_cast<std::int16_t>(text[0] - '0');
    }
    for (std::size_t i = 0; i < N; ++i) {
        if (text == names[i]) {
            return static_cast<std::int16_t>(i);
        }
    }
    // Whatever else the lookup gives is dropped; parse_log_line words the message, as it knows
    // which field was read.
    const Outcome<std::int16_t> found = find(text);
    if (const std::int16_t* band = std::get_if<std::int16_t>(&found)) {
        return *band;
    }
    return std::nullopt;
}

Error bad(std::string message) { return Error{kExitFailure, std::move(message)}; }

bool ascii(std::string_view text) {
    // The cast matters where char is signed: the byte 0xE5 would be negative there and pass as
    // less than 0x80.
    return std::all_of(text.begin(), text.end(),
                       [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
}

// A first line that is no number where MINUTES goes and no band where a band goes, such as
// "分,距離,時間帯": a header. A MINUTES field with a digit in it ("3..5", "3分") is a mistyped
// call, whatever the other fields hold.
bool cannot_be_a_call(std::string_view minutes, const std::string_view (&fields)[kLogFields],
                      std::size_t count) {
    if (std::any_of(minutes.begin(), minutes.end(),
                    [](char ch) { return ch >= '0' && ch <= '9'; })) {
        return false;
    }
    // A field that the line does not have counts as no band. A first line of one word without
    // digits therefore passes as a header, while "abc,1,2" does not, because 1 is a band position.
    const bool far_band = count > 1 && band_of(fields[1], far_band_names, find_far_band);
    const bool zone_band = count > 2 && band_of(fields[2], zone_band_names, find_zone_band);
    return !far_band && !zone_band;
}

// The first character that is not a space, tab or carriage return decides, so an indented # still
// starts a comment. LogReader::next uses the same test to see whether a header may still come.
bool blank_or_comment(std::string_view line) {
    for (const char ch : line) {
        if (ch != ' ' && ch != '\t' && ch != '\r') {
            return ch == '#';
        }
    }
    return true;
}

} // namespace

std::variant<SkipLine, LogCall, Error> parse_log_line(std::string_view line, bool first) {
    // Fields are trimmed of spaces only, so the carriage return of a CRLF line would stay on the
    // last one and keep "2\r" from matching as a position.
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    if (blank_or_comment(line)) {
        return SkipLine{};
    }
    std::string_view fields[kLogFields];
    const std::size_t count = split_log_fields(line, fields);
    // Full-width digits, sign and period as an input method types them, read as the main window
    // reads them.
    const std::string folded = ascii(fields[0])
                                   ? std::string()
                                   : fold_full_width(detail::from_utf8(fields[0])).toStdString();
    // number may be a view of folded, which therefore has to live as long as number is used.
    const std::string_view number = folded.empty() ? fields[0] : std::string_view(folded);
    const std::optional<double> minutes = detail::read_plain_number(number);
    // MINUTES is judged before the fields are counted, so a header with fewer than three columns
    // can still be skipped, and a line split by semicolons gets the message about separators
    // instead of a field count.
    if (!minutes) {
        if (first && cannot_be_a_call(number, fields, count)) {
            return SkipLine{}; // a header
        }
        const detail::NumberFault fault = detail::plain_number_fault(number);
        // A line such as "30;1;2" arrives as a single field, which is the sign that semicolons
        // were meant as separators.
        const bool semicolons = count == 1 && fields[0].find(';') != std::string_view::npos;
        return bad("MINUTES " + detail::quote(fields[0]) + " " +
                   detail::number_fault_text(
                       fault, semicolons ? " (fields are separated by commas or tabs, not by "
                                           "semicolons)"
                                         : " written with a period"));
    }
    if (count < kLogFields) {
        return bad("expected 3 fields (MINUTES,DISTANCE,TIME), found " + std::to_string(count));
    }
    const std::optional<std::int16_t> u_far = band_of(fields[1], far_band_names, find_far_band);
    if (!u_far) {
        return bad("DISTANCE " + detail::quote(fields[1]) + " is not a distance band" +
                   band_name_strangers(fields[1]) +
                   ": give its name as the list shows it, or its "
                   "position from 0 to 6 (telvana-calc --help lists them)");
    }
    const std::optional<std::int16_t> u_zone = band_of(fields[2], zone_band_names, find_zone_band);
    if (!u_zone) {
        return bad("TIME " + detail::quote(fields[2]) + " is not a time band" +
                   band_name_strangers(fields[2]) +
                   ": give its name as the list shows it, or its position "
                   "from 0 to 2 (telvana-calc --help lists them)");
    }
    return LogCall{*minutes, *u_far, *u_zone};
}

namespace {

// Gathered by run_log, with one array slot per carrier. The order of the calls does not change the
// sums, since each is rounded once, when value() is read.
struct Totals {
    unsigned long long calls = 0;
    // Correctly rounded sums: a running sum of doubles would gather an error on every call.
    std::array<detail::FastExactSum, kCarriers> total{};
    std::array<unsigned long long, kCarriers> cheapest{};
    detail::FastExactSum best; // each call with its cheapest carrier
};

// Builds each cell as text first, because the table needs the widest cell of each column before it
// can write its first row. run_log has already tested sums and best as finite.
void write_totals(const Totals& totals, const std::array<double, kCarriers>& sums, double best,
                  const Request& request, std::ostream& out, const QLocale& locale) {
    // CSV figures take the C locale whatever the user's is, so a decimal comma does not meet the
    // comma between fields.
    const detail::LocaleFigures figures(request.csv ? QLocale::c() : locale);
    struct Row {
        std::string name, calls, total, cheapest;
    };
    std::vector<Row> rows;
    rows.push_back({"事業者", "通話数", "合計", "最安の通話数"});
    const std::string calls = std::to_string(totals.calls);
    for (int comp = 0; comp < kCarriers; ++comp) {
        rows.push_back({carrier_name(comp), calls, figures.text(sums[comp]),
                        std::to_string(totals.cheapest[comp])});
    }
    // Each call has a lowest charge, so the last cell of this row repeats the number of calls.
    rows.push_back({"最安を選んだ場合", calls, figures.text(best), calls});

    detail::OutputBuffer buffer(out, request.line_buffered);
    std::string& line = buffer.text();
    if (request.csv) {
        if (request.bom) {
            line += "\xEF\xBB\xBF";
        }
        for (const Row& row : rows) {
            line += csv_field(row.name) + ',' + csv_field(row.calls) + ',' + csv_field(row.total) +
                    ',' + csv_field(row.cheapest);
            buffer.end_line("\r\n");
        }
    } else {
        // Widths are terminal columns, not bytes: 合計 takes six bytes of UTF-8 but four columns.
        // The heading row is measured with the others.
        std::array<int, 4> widths{};
        for (const Row& row : rows) {
            const std::array<const std::string*, 4> cells = {&row.name, &row.calls, &row.total,
                                                             &row.cheapest};
            for (std::size_t column = 0; column < 4; ++column) {
                widths[column] = std::max(widths[column], display_width(*cells[column]));
            }
        }
        for (const Row& row : rows) {
            const std::array<const std::string*, 4> cells = {&row.name, &row.calls, &row.total,
                                                             &row.cheapest};
            line += row.name;
            for (std::size_t column = 1; column < 4; ++column) {
                const int left = column == 1 ? widths[0] - display_width(row.name) : 0;
                // Names stand at the left, so the spaces a name lacks are made up before column 1;
                // each column then gets a gap of two and right alignment. With widths 16 and 6, a
                // name of 10 and the cell "12" this gives 6 + 2 + 6 - 2 = 12 spaces. The widths
                // are maxima over the same rows, so pad is at least 2.
                const int pad = left + 2 + widths[column] - display_width(*cells[column]);
                line.append(static_cast<std::size_t>(pad), ' ');
                line += *cells[column];
            }
            buffer.end_line();
        }
    }
    buffer.flush();
}

} // namespace

std::string log_source(const std::string& log_path) {
    return log_path == "-" ? std::string("standard input") : detail::quote(log_path);
}

Outcome<LogInput> open_log(const std::string& log_path, std::istream& standard_input) {
    LogInput input;
    input.source = log_source(log_path);
    if (log_path == "-") {
        input.stream = &standard_input;
        return input;
    }
    // Cleared so that an old errno cannot pass for the cause. Where opening sets none, the message
    // ends after the name.
    errno = 0;
#ifdef _WIN32
    // The name came from the wide command line as UTF-8; the file opens by its wide name.
    input.file =
        std::make_unique<std::ifstream>(std::filesystem::u8path(log_path), std::ios::binary);
#else
    input.file = std::make_unique<std::ifstream>(log_path, std::ios::binary); // the bytes given
#endif
    if (!*input.file) {
        // Saved before the message is built, as building it may change errno.
        const int cause = errno;
        return Error{kExitUsage,
                     "cannot open " + input.source +
                         (cause != 0 ? std::string(": ") + std::strerror(cause) : std::string())};
    }
    // The file stream lives on the heap, so this pointer still holds after input has been moved to
    // the caller.
    input.stream = input.file.get();
    return input;
}

namespace detail {

namespace {

constexpr std::size_t kRawBlock = 1 << 16;

// Where text holds a surrogate outside a pair, or -1.
qsizetype unpaired_surrogate(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // Steps over the low half of a pair, which the next turn would otherwise report as
            // unpaired.
            ++i;
        } else if (text[i].isSurrogate()) {
            return i;
        }
    }
    return -1;
}

} // namespace

LogBytes::LogBytes(std::streambuf* raw) : raw_(raw), raw_block_(kRawBlock) {}

// Takes no more than is at hand, so a pipe or terminal can deliver a line without first filling
// the 64 KB block. Once a read gives nothing, ended_ keeps the source from being asked again. at
// must be below the block's size, because having no room left would also count as the end.
std::size_t LogBytes::read_raw(std::size_t at) {
    if (ended_ || raw_ == nullptr) {
        return 0;
    }
    // What the source holds already; when it holds nothing, one read from its source.
    std::streamsize ready = raw_->in_avail();
    // sgetc waits for a byte without consuming it. A source that still reports nothing at hand
    // afterwards holds at least that byte, hence the minimum of 1.
    if (ready == 0 && raw_->sgetc() != traits_type::eof()) {
        ready = std::max<std::streamsize>(raw_->in_avail(), 1);
    }
    const std::streamsize room = static_cast<std::streamsize>(raw_block_.size() - at);
    const std::streamsize got =
        ready > 0 ? raw_->sgetn(raw_block_.data() + at, std::min(ready, room)) : 0;
    if (got <= 0) {
        ended_ = true;
        return 0;
    }
    return static_cast<std::size_t>(got);
}

// Refills the get area and returns its first byte without consuming it. It loops because a block
// can yield no text, for instance one byte of a UTF-16 unit, and reporting the end then would cut
// the log short. The old get area is used up by the time a block is read, so its memory may be
// overwritten.
LogBytes::int_type LogBytes::underflow() {
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    for (;;) {
        if (bad_utf16_) {
            // The reading functions of istream turn this throw into badbit, which sets broken text
            // apart from an ordinary end of file.
            throw std::ios_base::failure("not UTF-16");
        }
        std::size_t held = 0;
        if (start_ == Start::Unknown) {
            // The byte-order marks are at most three bytes.
            while (held < 3) {
                // A source may hand over its first bytes one at a time, so reading goes on until
                // three are there or it ends. A log holding just "5" leaves with one byte and
                // counts as Plain.
                const std::size_t got = read_raw(held);
                if (got == 0) {
                    break;
                }
                held += got;
            }
            const auto starts = [&](const char* mark, std::size_t size) {
                return held >= size && std::memcmp(raw_block_.data(), mark, size) == 0;
            };
            if (starts("\xFF\xFE", 2) || starts("\xFE\xFF", 2)) {
                start_ = Start::Utf16;
                utf16_ = std::make_unique<QStringDecoder>(raw_block_[0] == '\xFF'
                                                              ? QStringConverter::Utf16LE
                                                              : QStringConverter::Utf16BE);
            } else {
                start_ = starts("\xEF\xBB\xBF", 3) ? Start::Utf8Mark : Start::Plain;
            }
        } else {
            held = read_raw(0);
        }
        if (held == 0) {
            // The two bytes of the mark are in raw_count_ too, so a whole text has an even count:
            // 7 bytes would be the mark, two units and a stray byte.
            if (utf16_ && (raw_count_ % 2 != 0 || !carry_.isEmpty())) {
                bad_utf16_ = true; // an odd byte or half a surrogate pair at the end
                continue;
            }
            return traits_type::eof();
        }
        raw_count_ += held;
        if (!utf16_) {
            // Bytes that need no conversion are served straight from raw_block_, without a copy.
            setg(raw_block_.data(), raw_block_.data(), raw_block_.data() + held);
            return traits_type::to_int_type(*gptr());
        }
        const QString decoded =
            utf16_->decode(QByteArrayView(raw_block_.data(), static_cast<qsizetype>(held)));
        QString text = carry_ + decoded;
        carry_.clear();
        // Blocks are converted to UTF-8 one by one, so a pair split between two of them would be
        // converted as two broken halves.
        if (!text.isEmpty() && text.back().isHighSurrogate()) {
            carry_ = text.back(); // its pair comes with the next block
            text.chop(1);
        }
        const qsizetype unpaired = unpaired_surrogate(text);
        if (unpaired >= 0 || utf16_->hasError()) {
            // The text before goes on; then the read fails, so that the lines before stand and
            // the one at hand does not.
            bad_utf16_ = true;
            // A decoder error without an unpaired surrogate gives no position to cut at, so all
            // the text of this block is dropped.
            text.truncate(unpaired >= 0 ? unpaired : 0);
        }
        const QByteArray bytes = text.toUtf8();
        utf8_.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        // With nothing to serve, the loop goes round again: to the throw when bad_utf16_ is set,
        // otherwise to the next read.
        if (!utf8_.empty()) {
            setg(utf8_.data(), utf8_.data(), utf8_.data() + utf8_.size());
            return traits_type::to_int_type(*gptr());
        }
    }
}

Cp932Decoder::Cp932Decoder() {
    // Qt's own converters (ICU); Windows builds without ICU use the system's code page API.
    auto decoder = std::make_unique<QStringDecoder>("windows-31j");
    // Without a valid converter decoder_ stays null, which sends decode() to the system's API on
    // Windows and makes it return false elsewhere.
    if (decoder->isValid()) {
        decoder_ = std::move(decoder);
    }
}

Cp932Decoder::~Cp932Decoder() = default;

bool Cp932Decoder::available() const {
#ifdef _WIN32
    return true;
#else
    return decoder_ != nullptr;
#endif
}

bool Cp932Decoder::decode(std::string_view line, std::string& utf8) {
    QString text;
    if (decoder_) {
        // Each line starts afresh: an error or half a character left by an earlier line must not
        // reach this one.
        decoder_->resetState();
        text = QString(
            decoder_->decode(QByteArrayView(line.data(), static_cast<qsizetype>(line.size()))));
        // A lead byte at the end of the line waits for its second byte: a line feed shows it.
        text += QString(decoder_->decode(QByteArrayView("\n", 1)));
        // A final lead byte may either make an error with the added line feed or swallow it, so
        // both are tested.
        if (decoder_->hasError() || !text.endsWith(QLatin1Char('\n'))) {
            return false;
        }
        text.chop(1);
    } else {
#ifdef _WIN32
        const int size = static_cast<int>(line.size());
        // This call only measures; the second one fills the buffer. Zero stands for failure and
        // would also come from an empty line, but to_utf8 sends only lines that hold a non-ASCII
        // byte.
        const int length =
            MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, line.data(), size, nullptr, 0);
        if (length <= 0) {
            return false;
        }
        std::wstring wide(static_cast<std::size_t>(length), L'\0');
        MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, line.data(), size, wide.data(), length);
        text = QString::fromWCharArray(wide.data(), length);
#else
        return false;
#endif
    }
    // utf8 is written on success alone; after a false return it holds what it held before.
    const QByteArray bytes = text.toUtf8();
    utf8.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

} // namespace detail

namespace {

const char* const kSaveAsUtf8 =
    "; save the file as UTF-8 (Excel: CSV UTF-8; Notepad: encoding UTF-8) and try again";

// Whether text is ASCII without NUL bytes, the common case, tested eight bytes at a time.
bool ascii_without_nul(std::string_view text) {
    constexpr std::uint64_t kLow = 0x0101010101010101u;
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word = 0;
        // memcpy reads the word at any alignment. In the test below a zero byte gives 0x00 - 0x01
        // = 0xFF and keeps its high bit, while '1' (0x31) gives 0x30 and has none. A borrow may
        // also mark a neighbouring 0x01, but only where a zero byte is present, so the answer
        // holds.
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

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates,
// nothing above U+10FFFF.
bool valid_utf8(std::string_view text) {
    const auto* at = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = at + text.size();
    while (at != end) {
        const unsigned char lead = *at;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        std::size_t length = 0;
        // These bounds are for the second byte alone and narrow for four leads: E0 80 and F0 80
        // would begin overlong forms, ED A0 a surrogate, and F4 90 a value above U+10FFFF. Later
        // bytes may take the full range 80 to BF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        // The length is tested first, so that at[1] is not read past the end. E3 81 82 passes with
        // length 3 and moves at on by three.
        if (static_cast<std::size_t>(end - at) < length || at[1] < low || at[1] > high) {
            return false;
        }
        for (std::size_t i = 2; i < length; ++i) {
            if (at[i] < 0x80 || at[i] > 0xBF) {
                return false;
            }
        }
        at += length;
    }
    return true;
}

} // namespace

// Members are built in the order the class declares them: bytes_ reads the buffer of in, decoded_
// reads bytes_, and lines_ reads decoded_, so the declarations must keep that order. The buffer is
// borrowed, and in has to outlive the reader.
LogReader::LogReader(std::istream& in, std::string source)
    : source_(std::move(source)), bytes_(in.rdbuf()), decoded_(&bytes_), lines_(decoded_) {}

// A returned string is the cause of a refusal; nothing means that line is now UTF-8, either
// untouched or pointed at converted text. The first accepted line with a non-ASCII byte fixes
// form_ for the rest of the log, and later lines are held to it.
std::optional<std::string> LogReader::to_utf8(std::string_view& line) {
    // An ASCII line says nothing about the encoding, so form_ stays as it is.
    if (ascii_without_nul(line)) {
        return std::nullopt;
    }
    if (std::memchr(line.data(), '\0', line.size()) != nullptr) {
        return std::string(
                   "holds NUL bytes: the file is UTF-16 without a byte-order mark, UTF-32, or no "
                   "text") +
               kSaveAsUtf8;
    }
    if (ascii(line)) {
        return std::nullopt;
    }
    if (form_ == Form::Open && (bytes_.start() != detail::LogBytes::Start::Plain)) {
        form_ = Form::Utf8; // a byte-order mark says so
    }
    // Once form_ is Cp932, UTF-8 is not tried again, as some bytes fit both: C2 B1 is ± in UTF-8
    // but two half-width katakana in code page 932.
    if (form_ != Form::Cp932 && valid_utf8(line)) {
        form_ = Form::Utf8;
        return std::nullopt;
    }
    if (form_ == Form::Utf8) {
        return "is not UTF-8 (" + detail::quote(line) + "), though " +
               (bytes_.start() == detail::LogBytes::Start::Plain
                    ? "the lines before it are"
                    : "the file begins with a UTF-8 byte-order mark") +
               kSaveAsUtf8;
    }
    if (cp932_.decode(line, utf8_line_)) {
        form_ = Form::Cp932;
        // line is used after the return, so the converted text is kept in a member; the next
        // conversion overwrites it.
        line = utf8_line_;
        return std::nullopt;
    }
    if (form_ == Form::Cp932) {
        return "is not Shift_JIS (code page 932) (" + detail::quote(line) +
               "), though the lines before it are" + kSaveAsUtf8;
    }
    if (!cp932_.available()) {
        return "is not UTF-8 (" + detail::quote(line) +
               "), and this build reads no Shift_JIS (code page 932)" + kSaveAsUtf8;
    }
    return "is neither UTF-8 nor Shift_JIS (code page 932) (" + detail::quote(line) + ")" +
           kSaveAsUtf8;
}

// Takes the number of the line last read, so a caller must ask for the error before it asks for
// another call.
Error LogReader::error_at_call(const std::string& cause) const {
    return bad(source_ + ", line " + std::to_string(lines_.number()) + ": " + cause);
}

std::optional<LogCall> LogReader::next() {
    // An error is final: further calls give nothing, and the first cause stays.
    if (error_) {
        return std::nullopt;
    }
    std::string_view line;
    for (;;) {
        const detail::LineReader::Next next = lines_.next(line);
        if (next == detail::LineReader::Next::End) {
            return std::nullopt;
        }
        if (next == detail::LineReader::Next::ReadFailed) {
            if (bytes_.bad_utf16()) {
                // A failed read leaves number() at the line before, hence the 1 added here and not
                // for a line that is too long.
                error_ = bad(source_ + ", line " + std::to_string(lines_.number() + 1) +
                             ": is not UTF-16 as the file's byte-order mark says" + kSaveAsUtf8);
            } else {
                error_ = Error{kExitUsage, "cannot read " + source_};
            }
            return std::nullopt;
        }
        if (next == detail::LineReader::Next::TooLong) {
            error_ =
                error_at_call("longer than " + std::to_string(detail::kMaxLineBytes) + " bytes");
            return std::nullopt;
        }
        if (std::optional<std::string> cause = to_utf8(line)) {
            error_ = error_at_call(*cause);
            return std::nullopt;
        }
        const std::variant<SkipLine, LogCall, Error> parsed = parse_log_line(line, first_);
        // Updated after parsing, which needs the old value. Blank and comment lines keep the
        // chance of a header open; a header or a call closes it, so a second header is a bad line.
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

int run_log(std::istream& in, const Request& request, std::ostream& out, std::ostream& err,
            const QLocale& locale) {
    LogReader reader(in, log_source(request.log_path));
    Totals totals;
    const auto fail = [&](const Error& error) {
        err << "telvana-calc: " << error.message
            << (error.status == kExitFailure ? "; no totals\n" : "\n");
        return error.status;
    };
    // next() gives nothing both at the end and on an error, which is why reader.error() has to be
    // tested after the loop and before any total is used.
    while (const std::optional<LogCall> call = reader.next()) {
        const std::optional<Charge> charge =
            calculate(call->minutes, call->u_far, call->u_zone, request.plans);
        if (!charge) {
            // The reader still stands at this call's line, so the message can name it.
            return fail(reader.error_at_call("a charge is out of range (too many minutes)"));
        }
        ++totals.calls;
        const unsigned cheapest = cheapest_carriers(*charge);
        for (int comp = 0; comp < kCarriers; ++comp) {
            totals.total[comp].add((*charge)[comp]);
            // Each set bit counts for its carrier: a mask of 0b101 adds one to carriers 0 and 2.
            // The counts of all carriers can therefore add up to more than the calls.
            totals.cheapest[comp] += (cheapest >> comp) & 1u;
        }
        // Taken call by call, this sum can be lower than every carrier's total: charges of 10 and
        // 30, then 30 and 10, give totals of 40 and 40 but a best of 20.
        totals.best.add(*std::min_element(charge->begin(), charge->end()));
    }
    if (reader.error()) {
        return fail(*reader.error());
    }
    std::array<double, kCarriers> sums{};
    for (int comp = 0; comp < kCarriers; ++comp) {
        sums[comp] = totals.total[comp].value();
    }
    const double best = totals.best.value();
    // Charges that are finite one by one can still add up to infinity, so the sums are tested
    // before anything is written.
    const bool finite =
        std::isfinite(best) &&
        std::all_of(sums.begin(), sums.end(), [](double sum) { return std::isfinite(sum); });
    if (!finite) {
        err << "telvana-calc: " << reader.source() << ": a total is out of range; no totals\n";
        return kExitFailure;
    }
    write_totals(totals, sums, best, request, out, locale);
    return finish_output(out, err);
}

} // namespace telvana::cli
