#pragma once

// Text for the terminal. telvana-calc writes UTF-8; a terminal whose locale names another
// encoding (EUC-JP, ISO-8859-1) gets what is written converted to it and its arguments read
// from it, and a Windows console gets wide characters, so that its code page stays as the user
// set it.

#include "cli/shared_rules.h"
#include <memory>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

namespace telvana::cli::terminal {

// A stream buffer that takes UTF-8 and hands it on in whole characters, at every flush and when
// a block is full: a character whose bytes come in two writes goes on once complete. Bytes that
// are no UTF-8 go on as they are.
class Utf8Sink : public std::streambuf {
public:
    Utf8Sink();

protected:
    // Writes text (whole characters); false when the destination failed.
    virtual bool put(std::string_view text) = 0;
    // Flushes the destination; false when it failed.
    virtual bool flush_destination() { return true; }
    // Writes what is held, an unfinished character too; for the last flush.
    bool put_all();

    int overflow(int c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    bool put_complete(); // what is held up to its last whole character
    std::string held_;
    bool failed_ = false;
};

// Conversions between UTF-8 and a terminal's encoding: Qt's converters by the encoding's name,
// else the C library's iconv.
class Encoding {
public:
    virtual ~Encoding() = default;
    // The encoding of that name; null when neither converter knows it.
    static std::unique_ptr<Encoding> named(const std::string& name);

    // The bytes in this encoding as UTF-8; nullopt when they are not valid in it.
    virtual std::optional<std::string> decode(std::string_view bytes) const = 0;
    // UTF-8 in this encoding: ASCII as it is, a character the encoding lacks as "?", bytes that
    // are no UTF-8 as they are.
    std::string encode(std::string_view utf8) const;

protected:
    // Whole characters, given as UTF-8, in this encoding; nullopt when it lacks any of them.
    virtual std::optional<std::string> encode_whole(std::string_view utf8) const = 0;
};

// Writes UTF-8 converted to an encoding into another stream buffer (standard output's).
class EncodingSink : public Utf8Sink {
public:
    EncodingSink(std::streambuf& destination, const Encoding& encoding);
    ~EncodingSink() override;
    EncodingSink(const EncodingSink&) = delete;
    EncodingSink& operator=(const EncodingSink&) = delete;

protected:
    bool put(std::string_view text) override;
    bool flush_destination() override;

private:
    std::streambuf& destination_;
    const Encoding& encoding_;
};

// The encoding of the terminal as the environment's locale (LC_ALL, LC_CTYPE, LANG) names it,
// when it is one to convert to: empty for UTF-8, and for the C and POSIX locales' ASCII, where
// telvana-calc writes UTF-8 as it always has. Read before Qt replaces a locale that is not
// UTF-8 by C.UTF-8. Always empty on Windows.
std::string locale_codeset();

#ifdef _WIN32
// Whether the handle is a console (not a file or pipe that it was redirected to).
bool is_console(void* handle);

// Writes to a Windows console as wide characters (WriteConsoleW): the console shows them
// whatever its code page, which the program leaves alone.
class ConsoleSink : public Utf8Sink {
public:
    explicit ConsoleSink(void* console);
    ~ConsoleSink() override;
    ConsoleSink(const ConsoleSink&) = delete;
    ConsoleSink& operator=(const ConsoleSink&) = delete;

protected:
    bool put(std::string_view text) override;

private:
    void* console_;
};
#endif

} // namespace telvana::cli::terminal
