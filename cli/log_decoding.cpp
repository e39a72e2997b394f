#include "cli/log_decoding.h"

#include "cli/cli_text.h"
#include "platform/windows_header.h"
#include "rules/wording.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ios>

namespace telvana::cli::decoding {

namespace {

constexpr std::size_t kRawBlock = 1 << 16;

// Where text holds a surrogate outside a pair, or -1.
qsizetype unpaired_surrogate(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (text[i].isSurrogate()) {
            return i;
        }
    }
    return -1;
}

} // namespace

LogBytes::LogBytes(std::streambuf* raw) : raw_(raw), raw_block_(kRawBlock) {}

std::size_t LogBytes::read_raw(std::size_t at) {
    if (ended_ || raw_ == nullptr) {
        return 0;
    }
    // What the source holds already; when it holds nothing, one read from its source.
    std::streamsize ready = raw_->in_avail();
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

std::size_t LogBytes::read_start() {
    std::size_t held = 0;
    // The byte-order marks are at most three bytes.
    while (held < 3) {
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
        utf16_ = std::make_unique<QStringDecoder>(
            raw_block_[0] == '\xFF' ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    } else {
        start_ = starts("\xEF\xBB\xBF", 3) ? Start::Utf8Mark : Start::Plain;
    }
    return held;
}

void LogBytes::decode_utf16(std::size_t held) {
    const QString decoded =
        utf16_->decode(QByteArrayView(raw_block_.data(), static_cast<qsizetype>(held)));
    QString text = carry_ + decoded;
    carry_.clear();
    if (!text.isEmpty() && text.back().isHighSurrogate()) {
        carry_ = text.back(); // its pair comes with the next block
        text.chop(1);
    }
    const qsizetype unpaired = unpaired_surrogate(text);
    if (unpaired >= 0 || utf16_->hasError()) {
        // The text before goes on; then the read fails, so that the lines before stand and
        // the one at hand does not.
        bad_utf16_ = true;
        text.truncate(unpaired >= 0 ? unpaired : 0);
    }
    const QByteArray bytes = text.toUtf8();
    utf8_.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

LogBytes::int_type LogBytes::underflow() {
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    for (;;) {
        if (bad_utf16_) {
            throw std::ios_base::failure("not UTF-16");
        }
        const std::size_t held = start_ == Start::Unknown ? read_start() : read_raw(0);
        if (held == 0) {
            if (utf16_ && (raw_count_ % 2 != 0 || !carry_.isEmpty())) {
                bad_utf16_ = true; // an odd byte or half a surrogate pair at the end
                continue;
            }
            return traits_type::eof();
        }
        raw_count_ += held;
        if (!utf16_) {
            setg(raw_block_.data(), raw_block_.data(), raw_block_.data() + held);
            return traits_type::to_int_type(*gptr());
        }
        decode_utf16(held);
        if (!utf8_.empty()) {
            setg(utf8_.data(), utf8_.data(), utf8_.data() + utf8_.size());
            return traits_type::to_int_type(*gptr());
        }
    }
}

Cp932Decoder::Cp932Decoder() {
    // Qt's own converters (ICU); Windows builds without ICU use the system's code page API.
    auto decoder = std::make_unique<QStringDecoder>("windows-31j");
    if (decoder->isValid()) {
        decoder_ = std::move(decoder);
    }
}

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
        decoder_->resetState();
        text = QString(
            decoder_->decode(QByteArrayView(line.data(), static_cast<qsizetype>(line.size()))));
        // A lead byte at the end of the line waits for its second byte: a line feed shows it.
        text += QString(decoder_->decode(QByteArrayView("\n", 1)));
        if (decoder_->hasError() || !text.endsWith(QLatin1Char('\n'))) {
            return false;
        }
        text.chop(1);
    } else {
#ifdef _WIN32
        const int size = static_cast<int>(line.size());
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
    const QByteArray bytes = text.toUtf8();
    utf8.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

namespace {

// Whether text is ASCII without NUL bytes, the common case, tested eight bytes at a time.
bool ascii_without_nul(std::string_view text) {
    constexpr std::uint64_t kLow = 0x0101010101010101u;
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word = 0;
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
std::optional<std::string> LineDecoder::to_utf8(std::string_view& line, LogBytes::Start start) {
    if (ascii_without_nul(line)) {
        return std::nullopt;
    }
    if (std::memchr(line.data(), '\0', line.size()) != nullptr) {
        return say(QT_TRANSLATE_NOOP(
                   "TelvanaCalc", "holds NUL bytes: the file is UTF-16 without a byte-order mark, "
                                  "UTF-32, or no text")) +
               say(kSaveAsUtf8);
    }
    if (form_ == Form::Open && (start != LogBytes::Start::Plain)) {
        form_ = Form::Utf8; // a byte-order mark says so
    }
    if (form_ != Form::Cp932 && valid_utf8(line)) {
        form_ = Form::Utf8;
        return std::nullopt;
    }
    if (form_ == Form::Utf8) {
        return say(start == LogBytes::Start::Plain
                       ? QT_TRANSLATE_NOOP("TelvanaCalc",
                                           "is not UTF-8 (%1), though the lines before it are")
                       : QT_TRANSLATE_NOOP("TelvanaCalc",
                                           "is not UTF-8 (%1), though the file begins with a UTF-8 "
                                           "byte-order mark"),
                   texts::quote(line)) +
               say(kSaveAsUtf8);
    }
    if (cp932_.decode(line, utf8_line_)) {
        form_ = Form::Cp932;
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
    if (!cp932_.available()) {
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

} // namespace telvana::cli::decoding
