#include "cli/chart_file.h"

#include "cli/cli_text.h"
#include "platform/file_replace.h"

#include <cerrno>
#include <cstdio>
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
#include <iterator>
#endif

namespace telvana::cli {

namespace {

#ifndef _WIN32
using files::folder_of;

// Writes all of bytes to fd; 0, or the cause (an errno value).
int write_all(int fd, const QByteArray& bytes) {
    return files::write_all(fd, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Writes bytes into a pipe, terminal or device as a stream, waiting for a pipe's reader as the
// shell's ">" does; 0, or the cause (an errno value). A reader that leaves early is a failed
// write (EPIPE), not the end of the program.
int write_stream(const std::string& path, const QByteArray& bytes) {
    // The program's own standard output or error, where the name leads there (/dev/stdout, a
    // link to the terminal): written through the descriptor the program was given, which a
    // pipe made by another user (root's, for a program that gave up its rights) allows where
    // opening it again by name would not.
    int fd = -1;
    bool own = false;
    struct stat reached {};
    if (stat(path.c_str(), &reached) == 0) {
        for (const int given : {STDOUT_FILENO, STDERR_FILENO}) {
            struct stat status {};
            if (fstat(given, &status) == 0 && status.st_dev == reached.st_dev &&
                status.st_ino == reached.st_ino &&
                (fcntl(given, F_GETFL) & O_ACCMODE) != O_RDONLY) {
                fd = given;
                own = true;
                break;
            }
        }
    }
    if (fd < 0) {
        fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    }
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
    if (!own && close(fd) != 0 && cause == 0 && errno != EINTR) {
        cause = errno;
    }
    return cause;
}

// The partial chart, while it is being written, removed by a signal that ends the program
// meanwhile: a fixed buffer and unlink(), all that a signal handler may use.
constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};
char partial_name[4096];
volatile std::sig_atomic_t partial_made = 0;

extern "C" void remove_partial_and_end(int signal) {
    if (partial_made != 0) {
        unlink(partial_name);
    }
    // Ended as the signal would have ended it: the default action, raised again.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// While it lives, a partial file named in partial_name is removed by an ending signal.
class PartialFileGuard {
public:
    PartialFileGuard() {
        struct sigaction remove {};
        remove.sa_handler = remove_partial_and_end;
        sigemptyset(&remove.sa_mask);
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
            sigaddset(&remove.sa_mask, kEndingSignals[i]);
        }
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
            sigaction(kEndingSignals[i], nullptr, &before_[i]);
            // A signal that the caller ignores stays ignored (nohup).
            if (before_[i].sa_handler != SIG_IGN) {
                sigaction(kEndingSignals[i], &remove, nullptr);
            }
        }
    }
    ~PartialFileGuard() {
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
            sigaction(kEndingSignals[i], &before_[i], nullptr);
        }
    }
    PartialFileGuard(const PartialFileGuard&) = delete;
    PartialFileGuard& operator=(const PartialFileGuard&) = delete;

    // Makes the partial file from the template (…XXXXXX), with the ending signals held off
    // until its name is known to the handler; its descriptor, or -1 with errno set.
    static int make(const std::string& name_template) {
        if (name_template.size() >= sizeof partial_name) {
            errno = ENAMETOOLONG;
            return -1;
        }
        sigset_t ending;
        sigset_t before;
        sigemptyset(&ending);
        for (const int signal : kEndingSignals) {
            sigaddset(&ending, signal);
        }
        sigprocmask(SIG_BLOCK, &ending, &before);
        std::memcpy(partial_name, name_template.c_str(), name_template.size() + 1);
        const int fd = mkstemp(partial_name);
        const int cause = errno;
        partial_made = fd >= 0 ? 1 : 0;
        sigprocmask(SIG_SETMASK, &before, nullptr);
        errno = cause;
        return fd;
    }

    // The partial file is no more (renamed or removed): a signal leaves things alone again.
    static void gone() { partial_made = 0; }

private:
    struct sigaction before_[std::size(kEndingSignals)]{};
};

// Writes bytes into the regular file at path in place, as ">" would: only when path is still the
// file checked. 0, or the cause (files::kChangedMeanwhile or an errno value).
int write_in_place(const std::string& path, const QByteArray& bytes, const struct stat& checked) {
    const int fd = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return errno == ELOOP || errno == ENXIO ? files::kChangedMeanwhile : errno;
    }
    struct stat status {};
    int cause = fstat(fd, &status) != 0 ? errno : 0;
    if (cause == 0 && (!S_ISREG(status.st_mode) || status.st_dev != checked.st_dev ||
                       status.st_ino != checked.st_ino)) {
        cause = files::kChangedMeanwhile;
    }
    if (cause == 0 && ftruncate(fd, 0) != 0) {
        cause = errno;
    }
    if (cause == 0) {
        cause = write_all(fd, bytes);
    }
    if (cause == 0 && fsync(fd) != 0 && errno != EINVAL) {
        cause = errno;
    }
    if (close(fd) != 0 && cause == 0 && errno != EINTR) {
        cause = errno;
    }
    return cause;
}

// Why a replacement cannot be made where writing in place, as ">" does, still can: a folder the
// user may not write in, a sticky folder's file of another's, an owner or group the user cannot
// give back to the new file.
bool replacement_refused(int cause) { return cause == EACCES || cause == EPERM || cause == EROFS; }

// Writes bytes to path, beside the file first and put in its place only when complete, so that
// a failed write leaves the old file as it was, and only in the place of the file checked (old;
// none: a free name). The new file takes the old one's owner and permissions; a new name gets
// 0666 less the umask. Where the old file may be written but not replaced by the user, it is
// written in place. 0, or the cause (files::kChangedMeanwhile or an errno value).
int write_replacing(const std::string& path, const QByteArray& bytes, const struct stat* old) {
    files::Pin pinned;
    if (old != nullptr) {
        pinned = files::Pin(path);
        if (!pinned.held() || pinned.identity().device != old->st_dev ||
            pinned.identity().inode != old->st_ino) {
            return files::kChangedMeanwhile;
        }
    }
    const PartialFileGuard guard;
    const std::string temporary_template = folder_of(path) + ".telvana-chart-XXXXXX";
    const int fd = PartialFileGuard::make(temporary_template);
    if (fd < 0) {
        const int cause = errno;
        return old != nullptr && replacement_refused(cause) ? write_in_place(path, bytes, *old)
                                                            : cause;
    }
    const std::string temporary = partial_name;
    const auto fail = [&](int cause) {
        close(fd);
        unlink(temporary.c_str());
        PartialFileGuard::gone();
        return cause;
    };
    mode_t mode = 0;
    if (old != nullptr) {
        // The owner and group given back (root can, a user for a file of its own and of one of
        // its groups); permissions go after, as a change of owner clears the set-user and
        // set-group bits.
        if (fchown(fd, old->st_uid, old->st_gid) != 0) {
            fail(0);
            return write_in_place(path, bytes, *old);
        }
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
        PartialFileGuard::gone();
        return cause;
    }
    const files::Identity checked = old != nullptr ? files::identity_of(*old) : files::Identity{};
    const int cause = files::replace_checked(temporary, path, old != nullptr ? &checked : nullptr);
    PartialFileGuard::gone();
    return old != nullptr && replacement_refused(cause) ? write_in_place(path, bytes, *old) : cause;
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
    int cause = files::follow_links(target, found, status);
    struct stat reached {};
    if (cause == 0 && !found && target != path && stat(path.c_str(), &reached) == 0 &&
        !S_ISREG(reached.st_mode) && !S_ISDIR(reached.st_mode)) {
        // A link that the system alone can follow (/dev/stdout to /proc/self/fd/1, whose text
        // is "pipe:[…]"), to a pipe, terminal or device: written as the stream it leads to.
        cause = write_stream(path, bytes);
        target = path;
    } else if (cause == 0 && found) {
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
    return WriteFailure{cause == files::kChangedMeanwhile ? std::string() : cause_text(cause),
                        through_link ? target : std::string(), cause == files::kChangedMeanwhile};
#endif
}

std::optional<WriteFailure> write_chart_output(const QByteArray& bytes) {
#ifdef _WIN32
    const std::size_t written =
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    if (written != static_cast<std::size_t>(bytes.size()) || std::fflush(stdout) != 0) {
        return WriteFailure{cause_text(errno != 0 ? errno : EIO), {}};
    }
    return std::nullopt;
#else
    std::fflush(stdout);
    struct sigaction ignore {};
    struct sigaction before {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &before);
    const int cause = write_all(STDOUT_FILENO, bytes);
    sigaction(SIGPIPE, &before, nullptr);
    if (cause != 0) {
        return WriteFailure{cause_text(cause), {}};
    }
    return std::nullopt;
#endif
}

} // namespace telvana::cli
