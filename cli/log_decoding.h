#pragma once

// The bytes of a call log brought to UTF-8 line by line, by Qt's decoders: UTF-16 with a
// byte-order mark as the bytes are read, UTF-8 checked, and code page 932 (Shift_JIS as Windows
// writes it) where a file is not UTF-8. What a line then means is log_line.h's business.

#include <QString>
#include <QStringDecoder>

#include <cstddef>
#include <memory>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace telvana::cli::decoding {

// The end of every message about a log's encoding.
inline constexpr const char* kSaveAsUtf8 = QT_TRANSLATE_NOOP(
    "TelvanaCalc",
    "; save the file as UTF-8 (Excel: CSV UTF-8; Notepad: encoding UTF-8) and try again");

// The bytes of a log as UTF-8: a text with a UTF-16 byte-order mark converted by Qt's decoder,
// any other bytes passed on as they are (LineDecoder checks them line by line). Reads what the
// source holds at hand, block by block.
class LogBytes : public std::streambuf {
public:
    explicit LogBytes(std::streambuf* raw);

    enum class Start { Unknown, Plain, Utf8Mark, Utf16 };
    Start start() const { return start_; }
    bool bad_utf16() const { return bad_utf16_; } // the read then failed

protected:
    int_type underflow() override;

private:
    std::size_t read_raw(std::size_t at); // bytes added to raw_block_ at at; 0 at the end
    std::size_t read_start();             // the first bytes, the byte-order mark judged
    void decode_utf16(std::size_t held);  // the block's held bytes into utf8_

    std::streambuf* raw_;
    std::vector<char> raw_block_;
    std::string utf8_;
    std::unique_ptr<QStringDecoder> utf16_;
    QString carry_;                    // a high surrogate waiting for its pair
    unsigned long long raw_count_ = 0; // bytes read
    Start start_ = Start::Unknown;
    bool ended_ = false;
    bool bad_utf16_ = false;
};

// Code page 932 (Shift_JIS as Windows writes it) to UTF-8, by the system's converter.
class Cp932Decoder {
public:
    Cp932Decoder(); // not copied: it owns its decoder

    bool available() const;
    // The UTF-8 of one whole line; false when the bytes are not code page 932.
    bool decode(std::string_view line, std::string& utf8);

private:
    std::unique_ptr<QStringDecoder> decoder_;
};

// The lines of one log to UTF-8: the file's form (UTF-8 or code page 932) is settled by its
// first line that is not ASCII, and every later line must keep it.
class LineDecoder {
public:
    // Brings line to UTF-8 (it then views text held here until the next call), start telling
    // how the file began; the cause when it cannot be.
    std::optional<std::string> to_utf8(std::string_view& line, LogBytes::Start start);

private:
    enum class Form { Open, Utf8, Cp932 }; // Open: no line but ASCII ones so far
    Cp932Decoder cp932_;
    Form form_ = Form::Open;
    std::string utf8_line_;
};

} // namespace telvana::cli::decoding
