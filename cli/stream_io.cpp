#include "cli/stream_io.h"

#include "rules/wording.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <ostream>

namespace telvana::cli::io {

std::streamsize read_at_hand(std::streambuf& source, char* out, std::streamsize size) {
    std::streamsize ready = source.in_avail();
    if (ready == 0 && source.sgetc() != std::char_traits<char>::eof()) {
        ready = std::max<std::streamsize>(source.in_avail(), 1);
    }
    return ready > 0 ? source.sgetn(out, std::min(ready, size)) : 0;
}

namespace {

constexpr std::size_t kReadBlock = 1 << 16;
constexpr std::size_t kWriteBlock = 1 << 16;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// Longer than kMaxLineBytes, a carriage return at its end not counted.
bool too_long(std::string_view line) {
    const std::size_t cr = !line.empty() && line.back() == '\r' ? 1 : 0;
    return line.size() - cr > kMaxLineBytes;
}

} // namespace

LineReader::LineReader(std::istream& in) : in_(in), buffer_(kMaxLineBytes + 2 + kReadBlock) {}

bool LineReader::fill() {
    if (ended_) {
        return false;
    }
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    std::streambuf* source = in_.rdbuf();
    if (source == nullptr) {
        in_.setstate(std::ios::badbit);
        ended_ = true;
        return false;
    }
    const std::size_t room = buffer_.size() - end_;
    std::streamsize got = 0;
    try {
        got = read_at_hand(*source, buffer_.data() + end_, static_cast<std::streamsize>(room));
    } catch (...) {
        in_.setstate(std::ios::badbit);
        ended_ = true;
        return false;
    }
    if (got <= 0) {
        ended_ = true;
        return false;
    }
    end_ += static_cast<std::size_t>(got);
    return true;
}

LineReader::Next LineReader::next(std::string_view& line) {
    for (;;) {
        if (at_start_ && end_ - begin_ < 3 && !ended_) {
            fill();
            continue;
        }
        if (at_start_) {
            at_start_ = false;
            if (end_ - begin_ >= 3 &&
                std::memcmp(buffer_.data() + begin_, kByteOrderMark, 3) == 0) {
                begin_ += 3;
            }
        }
        const char* first = buffer_.data() + begin_;
        const std::size_t held = end_ - begin_;
        const void* found = std::memchr(first, '\n', std::min(held, kMaxLineBytes + 2));
        if (found != nullptr) {
            const std::size_t length =
                static_cast<std::size_t>(static_cast<const char*>(found) - first);
            ++number_;
            begin_ += length + 1;
            line = std::string_view(first, length);
            return too_long(line) ? Next::TooLong : Next::Line;
        }
        if (held > kMaxLineBytes + 1) {
            ++number_;
            return Next::TooLong;
        }
        if (!fill()) {
            if (in_.bad()) {
                return Next::ReadFailed;
            }
            if (begin_ == end_) {
                return Next::End;
            }
            ++number_;
            line = std::string_view(buffer_.data() + begin_, end_ - begin_);
            begin_ = end_;
            return too_long(line) ? Next::TooLong : Next::Line;
        }
    }
}

OutputBuffer::OutputBuffer(std::ostream& out, bool line_buffered)
    : out_(out), line_buffered_(line_buffered) {
    text_.reserve(kWriteBlock + 1024);
}

void OutputBuffer::write() {
    if (!text_.empty() && out_) {
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    }
    text_.clear();
}

void OutputBuffer::end_line(const char* line_end) {
    text_ += line_end;
    if (line_buffered_) {
        flush();
    } else if (text_.size() >= kWriteBlock) {
        write();
    }
}

bool OutputBuffer::flush() {
    write();
    out_.flush();
    return static_cast<bool>(out_);
}

} // namespace telvana::cli::io

namespace telvana::cli {

int finish_output(std::ostream& out, std::ostream& err) {
    out.flush();
    if (!out) {
        err << "telvana-calc: "
            << say(QT_TRANSLATE_NOOP("TelvanaCalc", "cannot write standard output")) << '\n';
        return kExitFailure;
    }
    return kExitOk;
}

int report(const Error& error, std::ostream& err) {
    err << "telvana-calc: " << error.message << '\n';
    return error.status;
}

} // namespace telvana::cli
