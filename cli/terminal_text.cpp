#include "cli/terminal_text.h"

#include "numbers/utf.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <utility>
#include <vector>

#ifdef _WIN32
#include "platform/windows_header.h"
#else
#include <iconv.h>
#include <langinfo.h>
#endif

namespace telvana::cli::terminal {

namespace {

// What is held before it goes on, at most: about one block of the output buffer.
constexpr std::size_t kHeldBlock = 1 << 16;

// The length of the whole UTF-8 character at text[at], or 0 when none begins there.
std::size_t character_at(std::string_view text, std::size_t at) {
    const Utf8Char got = utf8_char_at(text, at);
    return got.code == kNotUtf8 ? 0 : got.length;
}

// Qt's converters (ICU's on Debian) by the encoding's name. Each conversion has converters of
// its own: an error, once counted, stays with a converter.
class QtEncoding : public Encoding {
public:
    explicit QtEncoding(QByteArray name) : name_(std::move(name)) {}

    bool valid() const {
        return QStringEncoder(name_.constData()).isValid() &&
               QStringDecoder(name_.constData()).isValid();
    }

    std::optional<std::string> decode(std::string_view bytes) const override {
        // A line feed after the bytes makes a character left unfinished at their end an error.
        QByteArray given(bytes.data(), static_cast<qsizetype>(bytes.size()));
        given.append('\n');
        QStringDecoder decoder(name_.constData(), QStringConverter::Flag::Stateless);
        QString text = decoder.decode(given);
        if (decoder.hasError() || !text.endsWith(QLatin1Char('\n'))) {
            return std::nullopt;
        }
        text.chop(1);
        return text.toStdString();
    }

protected:
    std::optional<std::string> encode_whole(std::string_view utf8) const override {
        QStringEncoder encoder(name_.constData(), QStringConverter::Flag::Stateless);
        const QByteArray bytes =
            encoder.encode(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
        if (encoder.hasError()) {
            return std::nullopt;
        }
        return bytes.toStdString();
    }

private:
    QByteArray name_;
};

#ifndef _WIN32
// The C library's iconv, for the names that Qt does not know.
class IconvEncoding : public Encoding {
public:
    IconvEncoding(iconv_t to_utf8, iconv_t from_utf8) : to_utf8_(to_utf8), from_utf8_(from_utf8) {}
    ~IconvEncoding() override {
        iconv_close(to_utf8_);
        iconv_close(from_utf8_);
    }
    IconvEncoding(const IconvEncoding&) = delete;
    IconvEncoding& operator=(const IconvEncoding&) = delete;

    std::optional<std::string> decode(std::string_view bytes) const override {
        return convert(to_utf8_, bytes, bytes.size() * 4 + 16);
    }

protected:
    std::optional<std::string> encode_whole(std::string_view utf8) const override {
        return convert(from_utf8_, utf8, utf8.size() * 4 + 16);
    }

private:
    // The whole of bytes converted, in a room of at most room bytes; nullopt when any of them
    // does not convert.
    static std::optional<std::string> convert(iconv_t converter, std::string_view bytes,
                                              std::size_t room) {
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        std::string in(bytes);
        std::string out(room, '\0');
        char* in_at = in.data();
        std::size_t in_left = in.size();
        char* out_at = out.data();
        std::size_t out_left = out.size();
        if (iconv(converter, &in_at, &in_left, &out_at, &out_left) ==
                static_cast<std::size_t>(-1) ||
            iconv(converter, nullptr, nullptr, &out_at, &out_left) ==
                static_cast<std::size_t>(-1)) {
            return std::nullopt;
        }
        out.resize(out.size() - out_left);
        return out;
    }

    iconv_t to_utf8_;
    iconv_t from_utf8_;
};
#endif

} // namespace

Utf8Sink::Utf8Sink() { held_.reserve(kHeldBlock + 1024); }

bool Utf8Sink::put_complete() {
    // An unfinished character at the end waits for its last bytes.
    const std::size_t cut = held_.size() - utf8_unfinished_tail(held_);
    if (cut > 0 && !failed_) {
        failed_ = !put(std::string_view(held_.data(), cut));
    }
    held_.erase(0, cut);
    return !failed_;
}

bool Utf8Sink::put_all() {
    if (!held_.empty() && !failed_) {
        failed_ = !put(held_);
    }
    held_.clear();
    return !failed_ && flush_destination();
}

int Utf8Sink::overflow(int c) {
    if (c == traits_type::eof()) {
        return traits_type::not_eof(c);
    }
    held_.push_back(static_cast<char>(c));
    if (held_.size() >= kHeldBlock && !put_complete()) {
        return traits_type::eof();
    }
    return failed_ ? traits_type::eof() : c;
}

std::streamsize Utf8Sink::xsputn(const char* s, std::streamsize n) {
    held_.append(s, static_cast<std::size_t>(n));
    if (held_.size() >= kHeldBlock && !put_complete()) {
        return 0;
    }
    return failed_ ? 0 : n;
}

int Utf8Sink::sync() { return put_complete() && flush_destination() ? 0 : -1; }

std::unique_ptr<Encoding> Encoding::named(const std::string& name) {
    auto qt = std::make_unique<QtEncoding>(QByteArray::fromStdString(name));
    if (qt->valid()) {
        return qt;
    }
#ifndef _WIN32
    const iconv_t to_utf8 = iconv_open("UTF-8", name.c_str());
    const iconv_t from_utf8 = iconv_open(name.c_str(), "UTF-8");
    const auto failed = reinterpret_cast<iconv_t>(-1);
    if (to_utf8 != failed && from_utf8 != failed) {
        return std::make_unique<IconvEncoding>(to_utf8, from_utf8);
    }
    if (to_utf8 != failed) {
        iconv_close(to_utf8);
    }
    if (from_utf8 != failed) {
        iconv_close(from_utf8);
    }
#endif
    return nullptr;
}

std::string Encoding::encode(std::string_view utf8) const {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        // ASCII goes as it is: every encoding that a locale names holds it.
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            out.push_back(utf8[i]);
            ++i;
            continue;
        }
        // A run of whole characters, converted at once; one by one when the encoding lacks any.
        std::size_t end = i;
        std::vector<std::size_t> starts;
        while (end < utf8.size() && static_cast<unsigned char>(utf8[end]) >= 0x80) {
            const std::size_t length = character_at(utf8, end);
            if (length == 0) {
                break;
            }
            starts.push_back(end);
            end += length;
        }
        if (starts.empty()) {
            out.push_back(utf8[i]); // no UTF-8: a byte of the terminal's own, say
            ++i;
            continue;
        }
        if (const std::optional<std::string> run = encode_whole(utf8.substr(i, end - i))) {
            out += *run;
        } else {
            starts.push_back(end);
            for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
                const std::optional<std::string> character =
                    encode_whole(utf8.substr(starts[k], starts[k + 1] - starts[k]));
                out += character ? *character : std::string("?");
            }
        }
        i = end;
    }
    return out;
}

EncodingSink::EncodingSink(std::streambuf& destination, const Encoding& encoding)
    : destination_(destination), encoding_(encoding) {}

EncodingSink::~EncodingSink() { put_all(); }

bool EncodingSink::put(std::string_view text) {
    const std::string bytes = encoding_.encode(text);
    return destination_.sputn(bytes.data(), static_cast<std::streamsize>(bytes.size())) ==
           static_cast<std::streamsize>(bytes.size());
}

bool EncodingSink::flush_destination() { return destination_.pubsync() == 0; }

std::string locale_codeset() {
#ifdef _WIN32
    return {};
#else
    const char* before = std::setlocale(LC_CTYPE, nullptr);
    const std::string previous = before != nullptr ? before : "C";
    std::string codeset;
    // A locale that is not installed leaves the C library in C: nothing to convert to.
    if (std::setlocale(LC_CTYPE, "") != nullptr) {
        const char* name = nl_langinfo(CODESET);
        codeset = name != nullptr ? name : "";
    }
    std::setlocale(LC_CTYPE, previous.c_str());
    std::string folded;
    for (const char c : codeset) {
        if (c != '-' && c != '_') {
            folded.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        }
    }
    const char* const unconverted[] = {"", "UTF8", "ANSIX3.41968", "ASCII", "USASCII", "646"};
    const bool keep =
        std::find(std::begin(unconverted), std::end(unconverted), folded) != std::end(unconverted);
    return keep ? std::string() : codeset;
#endif
}

#ifdef _WIN32
bool is_console(void* handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetConsoleMode(static_cast<HANDLE>(handle), &mode) != 0;
}

ConsoleSink::ConsoleSink(void* console) : console_(console) {}

ConsoleSink::~ConsoleSink() { put_all(); }

bool ConsoleSink::put(std::string_view text) {
    const std::u16string wide =
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU16String();
    constexpr std::size_t kChunk = 8192; // characters per call, well within a console's buffer
    std::size_t done = 0;
    while (done < wide.size()) {
        std::size_t count = std::min(kChunk, wide.size() - done);
        // A surrogate pair stays in one call.
        if (count < wide.size() - done && wide[done + count - 1] >= 0xD800 &&
            wide[done + count - 1] <= 0xDBFF) {
            --count;
        }
        DWORD written = 0;
        if (WriteConsoleW(static_cast<HANDLE>(console_), wide.data() + done,
                          static_cast<DWORD>(count), &written, nullptr) == 0 ||
            written == 0) {
            return false;
        }
        done += written;
    }
    return true;
}
#endif

} // namespace telvana::cli::terminal
