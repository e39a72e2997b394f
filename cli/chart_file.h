#pragma once

// Writing a file that the user named, as the shell's ">" would reach it.

#include <QByteArray>

#include <optional>
#include <string>

namespace telvana::cli {

// Why a file could not be written: the cause in the system's words, and the file that was
// written to when the name given is a link to it (empty otherwise).
struct WriteFailure {
    std::string cause;
    std::string target;
};

// Writes bytes to the file named path as the shell's ">" would reach it, never replacing what
// is not a file of ours: through a link to its target; a file the user may not write refused; a
// pipe, terminal or device written as a stream; a folder refused. A regular file is written
// beside and renamed over, so that a failed run leaves the old one whole. The failure, if any.
std::optional<WriteFailure> write_chart_file(const std::string& path, const QByteArray& bytes);

} // namespace telvana::cli
