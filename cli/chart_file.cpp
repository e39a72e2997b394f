#include "cli/chart_file.h"

#include "cli/cli_text.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include <QFileInfo>
#include <QSaveFile>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#endif

namespace telvana::cli {

namespace {

#ifndef _WIN32
// Links followed before a chain of them is taken for a loop, as the system's own limit.
constexpr int kLinksFollowed = 40;

// The folder part of path, with its slash ("" for a name in the current folder).
std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// What a link says, or the cause (an errno value) when it cannot be read.
int read_link(const std::string& link, std::string& target) {
    std::vector<char> text(256);
    for (;;) {
        const ssize_t length = readlink(link.c_str(), text.data(), text.size());
        if (length < 0) {
            return errno;
        }
        if (static_cast<std::size_t>(length) < text.size()) {
            target.assign(text.data(), static_cast<std::size_t>(length));
            return 0;
        }
        text.resize(text.size() * 2);
    }
}

// Whether the link at path, of the given status, may be followed: not when it lies in a sticky
// folder that anyone may write (such as /tmp) and is neither the user's nor the folder owner's,
// the rule by which Linux (fs.protected_symlinks, on by default) keeps another user's link
// there from leading the user's writes elsewhere; kept here whatever the system's setting. 0, or
// the cause (an errno value).
int may_follow(const std::string& path, const struct stat& link) {
    const std::string folder = folder_of(path);
    struct stat shared {};
    if (stat(folder.empty() ? "." : folder.c_str(), &shared) != 0) {
        return errno;
    }
    const bool open_to_all = (shared.st_mode & S_ISVTX) != 0 && (shared.st_mode & S_IWOTH) != 0;
    return open_to_all && link.st_uid != geteuid() && link.st_uid != shared.st_uid ? EACCES : 0;
}

// The file a chart named path goes to: path, or where its chain of symbolic links ends, each
// link's text read from the link's own folder, as the system follows it. found tells whether it
// exists (a dangling link ends at the name it gives, where the chart is then made, as the
// shell's ">" makes it) and what it is. 0, or the cause (an errno value).
int follow_links(std::string& path, bool& found, struct stat& status) {
    for (int followed = 0;; ++followed) {
        if (lstat(path.c_str(), &status) != 0) {
            found = false;
            return errno == ENOENT ? 0 : errno;
        }
        found = true;
        if (!S_ISLNK(status.st_mode)) {
            return 0;
        }
        if (followed == kLinksFollowed) {
            return ELOOP;
        }
        if (const int cause = may_follow(path, status); cause != 0) {
            return cause;
        }
        std::string target;
        if (const int cause = read_link(path, target); cause != 0) {
            return cause;
        }
        path = !target.empty() && target[0] == '/' ? target : folder_of(path) + target;
    }
}

// Writes all of bytes to fd; 0, or the cause (an errno value) when a write fails.
int write_all(int fd, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t count =
            ::write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return count < 0 ? errno : EIO;
        }
        done += count;
    }
    return 0;
}

// Writes bytes into a pipe, terminal or device as a stream, waiting for a pipe's reader as the
// shell's ">" does; 0, or the cause (an errno value). A reader that leaves early is a failed
// write (EPIPE), not the end of the program.
int write_stream(const std::string& path, const QByteArray& bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    struct sigaction ignore {};
    struct sigaction before {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &before);
    int cause = write_all(fd, bytes);
    sigaction(SIGPIPE, &before, nullptr);
    if (close(fd) != 0 && cause == 0 && errno != EINTR) {
        cause = errno;
    }
    return cause;
}

// Writes bytes to path, beside the file first and renamed over it only when complete, so that a
// failed write leaves the old file as it was. The new file takes the old one's owner (as far as
// the user may give it) and permissions; a new name gets 0666 less the umask. 0, or the cause
// (an errno value).
int write_replacing(const std::string& path, const QByteArray& bytes, const struct stat* old) {
    std::string temporary = folder_of(path) + ".telvana-chart-XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        return errno;
    }
    const auto fail = [&](int cause) {
        close(fd);
        unlink(temporary.c_str());
        return cause;
    };
    mode_t mode = 0;
    if (old != nullptr) {
        // Root gives the owner back; an ordinary user the group when a member of it, else the
        // file is the user's own. Permissions go after: a change of owner clears the set-user
        // and set-group bits.
        [[maybe_unused]] const bool owned = fchown(fd, old->st_uid, old->st_gid) == 0 ||
                                            fchown(fd, static_cast<uid_t>(-1), old->st_gid) == 0;
        mode = old->st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (fchmod(fd, mode) != 0) {
        return fail(errno);
    }
    if (const int cause = write_all(fd, bytes); cause != 0) {
        return fail(cause);
    }
    if (fsync(fd) != 0) {
        return fail(errno);
    }
    if (close(fd) != 0) {
        const int cause = errno;
        unlink(temporary.c_str());
        return cause;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int cause = errno;
        unlink(temporary.c_str());
        return cause;
    }
    return 0;
}
#endif

} // namespace

std::optional<WriteFailure> write_chart_file(const std::string& path, const QByteArray& bytes) {
#ifdef _WIN32
    // Windows names come from the wide command line as UTF-8. QSaveFile follows a link to its
    // target; a read-only file and a folder are refused in the words of the other systems.
    const QString name = texts::from_utf8(path);
    const QFileInfo info(name);
    if (info.isDir()) {
        return WriteFailure{cause_text(EISDIR), {}};
    }
    if (info.exists() && !info.isWritable()) {
        return WriteFailure{cause_text(EACCES), {}};
    }
    QSaveFile file(name);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    for (qint64 done = 0; written && done < bytes.size();) {
        const qint64 count = file.write(bytes.constData() + done, bytes.size() - done);
        written = count > 0;
        done += count;
    }
    if (!written || !file.commit()) {
        return WriteFailure{file.errorString().toStdString(), {}};
    }
    return std::nullopt;
#else
    // The name is used as the bytes given: it need not be UTF-8 (a name from a Windows archive),
    // and a name in Unicode would not give those bytes back.
    std::string target = path;
    bool found = false;
    struct stat status {};
    int cause = follow_links(target, found, status);
    if (cause == 0 && found) {
        if (S_ISDIR(status.st_mode)) {
            cause = EISDIR;
        } else if (!S_ISREG(status.st_mode)) {
            cause = write_stream(target, bytes);
        } else if (const int probe =
                       open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
                   probe < 0) {
            // Opened for writing as ">" would (without emptying it): the system's own rule, so
            // that root writes a read-only file as ">" does and an ordinary user is refused.
            cause = errno;
        } else {
            close(probe);
            cause = write_replacing(target, bytes, &status);
        }
    } else if (cause == 0) {
        cause = write_replacing(target, bytes, nullptr);
    }
    if (cause == 0) {
        return std::nullopt;
    }
    // A loop has no end to name.
    const bool through_link = target != path && cause != ELOOP;
    return WriteFailure{cause_text(cause), through_link ? target : std::string()};
#endif
}

} // namespace telvana::cli
