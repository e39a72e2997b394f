// Call logs of telvana-calc --log: the calls and the first error read the same whether the input
// comes whole or a byte at a time, every call is a finite length with bands of the lists, and
// a message is one short printable line.

#include "fuzz_support.h"

#include "cli/log_decoding.h"
#include "cli/log_reader.h"

#include <cmath>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

using namespace telvana;
using namespace telvana::cli;
using namespace telvana::fuzz;

namespace {

// Input that arrives a byte at a time.
class ByteAtATime : public std::streambuf {
public:
    explicit ByteAtATime(const std::string& text) : text_(text) {}

protected:
    int_type underflow() override {
        if (at_ >= text_.size()) {
            return traits_type::eof();
        }
        char* first = text_.data() + at_++;
        setg(first, first, first + 1);
        return traits_type::to_int_type(*first);
    }

private:
    std::string text_;
    std::size_t at_ = 0;
};

// The calls of a log, then its error's message ("" when it ends well).
std::string read_all(std::istream& in) {
    std::string calls;
    Cp932Decoder cp932;
    LogReading reader(
        "standard input",
        [&calls](const LogCall& call) {
            check(std::isfinite(call.minutes), "a call is a finite length", describe(call.minutes));
            check(call.u_far >= 0 && call.u_far <= 6 && call.u_zone >= 0 && call.u_zone <= 2,
                  "the bands are entries of the lists");
            calls += QString::number(call.minutes, 'g', 17).toStdString() + ' ' +
                     std::to_string(call.u_far) + ' ' + std::to_string(call.u_zone) + '\n';
            return true;
        },
        &cp932);
    read_log(in, reader);
    if (const std::optional<Error>& error = reader.error()) {
        const std::string& message = error->message;
        bool plain = !message.empty() && message.size() < 1024;
        for (const char ch : message) {
            const unsigned char byte = static_cast<unsigned char>(ch);
            plain = plain && byte >= 0x20 && byte != 0x7F;
        }
        check(plain, "a message is one short line of printable text",
              QString::fromStdString(message));
        calls += "error " + std::to_string(error->status) + ": " + message;
    }
    return calls;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::istringstream whole(input);
    ByteAtATime source(input);
    std::istream trickled(&source);
    const std::string at_once = read_all(whole);
    check(at_once == read_all(trickled), "a byte at a time reads as the whole",
          QString::fromStdString(at_once));
    return 0;
}
