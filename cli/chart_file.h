#pragma once

// Writing a file that the user named, as the shell's ">" would reach it.

#include <QByteArray>

#include <optional>
#include <string>

namespace telvana::cli {

// Why a file could not be written: the cause in the system's words, and the file that was
// written to when the name given is a link to it (empty otherwise). changed: something else
// came to stand at the file's name while the chart was written (cause empty); it was left alone.
struct WriteFailure {
    std::string cause;
    std::string target;
    bool changed = false;
};

// Writes bytes to the file named path as the shell's ">" would reach it, never replacing what
// is not a file of ours: through a link to its target; a file the user may not write refused; a
// pipe, terminal or device written as a stream, also through a link that only the system can
// follow (/dev/stdout); a folder refused. A regular file is written beside and put in the place
// only of the file looked at (or of none, for a new name), so that a failed run leaves the old
// one whole and a link, FIFO or device that came meanwhile is left alone; a signal that ends the
// program meanwhile (SIGTERM, SIGINT, SIGHUP) removes the partial file. A file that the user may
// write but not replace (another user's, in a sticky folder or owned elsewhere) is written in
// place, as ">" writes it. The failure, if any.
std::optional<WriteFailure> write_chart_file(const std::string& path, const QByteArray& bytes);

// Writes bytes to the program's standard output (in binary mode on Windows), as into a pipe: a
// reader that leaves early is a failed write, not the end of the program. The failure, if any.
std::optional<WriteFailure> write_chart_output(const QByteArray& bytes);

} // namespace telvana::cli
