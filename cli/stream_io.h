#pragma once

// Reading lines and writing answers in large blocks: one system call per block rather than per
// line, and memory bounded whatever the input holds; and how a mode ends.

#include "cli/shared_rules.h"
#include "rules/log_line.h"
#include "rules/outcome.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace telvana::cli::io {

// The longest line of input (rules/log_line.h).
using telvana::cli::kMaxLineBytes;

// Up to size bytes of source into out: what it holds already, or, when it holds nothing, what one
// read from its own source gives, so that input fed a line at a time through a pipe is answered
// at once; 0 at its end. Lets through what the stream buffer throws.
std::streamsize read_at_hand(std::streambuf& source, char* out, std::streamsize size);

// The lines of a stream as std::getline gives them (a last line without its line feed counts),
// a UTF-8 byte-order mark at the very start skipped. Reads what the stream has at hand, so that a
// program feeding it one line at a time through a pipe gets its answer before it sends the next.
class LineReader {
public:
    explicit LineReader(std::istream& in);

    enum class Next { Line, End, TooLong, ReadFailed };

    // The next line without its line feed (a carriage return before it stays), valid until the
    // next call; number() is its line number, counting from 1. TooLong: the line, numbered,
    // holds more than kMaxLineBytes; the reader is not to be used further.
    Next next(std::string_view& line);
    unsigned long long number() const { return number_; }

private:
    bool fill(); // false at the end of the input or on a read error

    std::istream& in_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    unsigned long long number_ = 0;
    bool at_start_ = true;
    bool ended_ = false;
};

// Answers collected in a large block and written to out when the block is full, at flush(), and,
// when line_buffered, at the end of every line.
class OutputBuffer {
public:
    OutputBuffer(std::ostream& out, bool line_buffered);

    std::string& text() { return text_; }
    void end_line(const char* line_end = "\n");
    // Writes what is collected and flushes out; false when out has failed.
    bool flush();

private:
    void write();

    std::ostream& out_;
    std::string text_;
    bool line_buffered_;
};

} // namespace telvana::cli::io

namespace telvana::cli {

// How every mode ends. Flushes out at the end of a successful run: kExitOk, or kExitFailure with
// a message on err when standard output could not be written (a full disk, a closed pipe).
int finish_output(std::ostream& out, std::ostream& err);

// Writes a refusal on err as "telvana-calc: MESSAGE" and gives its exit status.
int report(const Error& error, std::ostream& err);

} // namespace telvana::cli
