/*
 * Puts a finished temporary file at a path on systems other than Windows, provided that what
 * stands there is still what was checked. follow_links turns a path into the one at the end of its
 * links, Pin records a file's identity and holds it open, write_all fills a descriptor, and
 * replace_checked does the final rename. Failures come back as errno values, or as
 * kChangedMeanwhile when the path no longer holds what was expected.
 */
#include "platform/file_replace.h"

#ifndef _WIN32
#include <cerrno>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace telvana::files {

namespace {

// Links followed before a chain of them is taken for a loop, as the system's own limit.
constexpr int kLinksFollowed = 40;

// What a link says, or the cause (an errno value) when it cannot be read.
int read_link(const std::string& link, std::string& target) {
    std::vector<char> text(256);
    for (;;) {
        const ssize_t length = readlink(link.c_str(), text.data(), text.size());
        if (length < 0) {
            return errno;
        }
        // readlink cuts a long target without an error, so a completely filled buffer may be
        // incomplete and is doubled for another try.
        if (static_cast<std::size_t>(length) < text.size()) {
            target.assign(text.data(), static_cast<std::size_t>(length));
            return 0;
        }
        text.resize(text.size() * 2);
    }
}

// Whether the link at path, of the given status, may be followed (see follow_links). 0, or the
// cause (an errno value).
int may_follow(const std::string& path, const struct stat& link) {
    const std::string folder = folder_of(path);
    struct stat shared {};
    if (stat(folder.empty() ? "." : folder.c_str(), &shared) != 0) {
        return errno;
    }
    // In a sticky folder that all may write to, such as /tmp, a link is followed only if it
    // belongs to the effective user or to the folder's owner.
    const bool open_to_all = (shared.st_mode & S_ISVTX) != 0 && (shared.st_mode & S_IWOTH) != 0;
    return open_to_all && link.st_uid != geteuid() && link.st_uid != shared.st_uid ? EACCES : 0;
}

// Inode numbers repeat across file systems, so the device must match too.
bool same_file(const struct stat& status, const Identity& checked) {
    return status.st_dev == checked.device && status.st_ino == checked.inode;
}

// Whether the file system refused the exchange as such, not the names given.
bool cannot_exchange(int cause) { return cause == EINVAL || cause == ENOSYS || cause == ENOTSUP; }

// Renames temporary to a free path; something that came to stand there stays. 0 or the cause.
int rename_to_free_name(const std::string& temporary, const std::string& path) {
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno == EEXIST) {
        return kChangedMeanwhile;
    }
    // Only a refusal of the flag itself falls through to the ways below; other errors are final.
    if (!cannot_exchange(errno)) {
        return errno;
    }
#endif
    // A second name, which never replaces, then the first one removed.
    if (link(temporary.c_str(), path.c_str()) == 0) {
        unlink(temporary.c_str());
        return 0;
    }
    if (errno == EEXIST) {
        return kChangedMeanwhile;
    }
    struct stat taken {};
    if (lstat(path.c_str(), &taken) == 0) {
        return kChangedMeanwhile;
    }
    // A plain rename would replace what it finds, so it runs only when the lookup said ENOENT.
    return errno != ENOENT ? errno : std::rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
}

} // namespace

// While the descriptor is open the inode cannot be freed and its number given to another file, so
// the identity stays meaningful. Where O_PATH is lacking, O_NONBLOCK keeps the open from waiting
// on a FIFO.
Pin::Pin(const std::string& path) {
#ifdef O_PATH
    fd_ = open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
#else
    fd_ = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
#endif
    struct stat status {};
    if (fd_ >= 0 && fstat(fd_, &status) != 0) {
        close(fd_);
        fd_ = -1;
    }
    identity_ = identity_of(status);
}

Pin::~Pin() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

// The source gives up its descriptor, or both destructors would close it.
Pin::Pin(Pin&& other) noexcept : fd_(other.fd_), identity_(other.identity_) { other.fd_ = -1; }

Pin& Pin::operator=(Pin&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            close(fd_);
        }
        fd_ = other.fd_;
        identity_ = other.identity_;
        other.fd_ = -1;
    }
    return *this;
}

// The slash is kept so that a name can be appended directly: "/a/b" gives "/a/", while "b" gives
// an empty string.
std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Rewrites path in place at each step. A missing end is a success with found false, and path then
// names the place where the file would be.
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
        // A relative target counts from the link's own folder: "/a/b" pointing to "c" becomes
        // "/a/c".
        path = !target.empty() && target[0] == '/' ? target : folder_of(path) + target;
    }
}

// A write may take only part of the data, so the loop goes on from what was done. A count of zero
// becomes EIO, as retrying might never end.
int write_all(int fd, const char* data, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
        const ssize_t count = ::write(fd, data + done, size - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return count < 0 ? errno : EIO;
        }
        done += static_cast<std::size_t>(count);
    }
    return 0;
}

// A null checked means that path is expected to be free.
int replace_checked(const std::string& temporary, const std::string& path,
                    const Identity* checked) {
    int cause = 0;
    if (checked == nullptr) {
        cause = rename_to_free_name(temporary, path);
        if (cause != 0) {
            unlink(temporary.c_str());
        }
        return cause;
    }
    struct stat status {};
#ifdef RENAME_EXCHANGE
    // Exchanging first and looking afterwards leaves no gap between check and replacement, and the
    // old file survives under the temporary name until it is recognised.
    if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
        // temporary now names what stood at path.
        if (lstat(temporary.c_str(), &status) == 0 && same_file(status, *checked)) {
            unlink(temporary.c_str());
            return 0;
        }
        // The temporary is removed only once the swap back has worked; before that, its name holds
        // somebody else's file.
        if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
            unlink(temporary.c_str());
        }
        return kChangedMeanwhile;
    }
    // ENOENT can concern either name; if the temporary still exists, it is path that has gone.
    if (errno == ENOENT && access(temporary.c_str(), F_OK) == 0) {
        cause = kChangedMeanwhile; // what was checked is gone
    } else if (!cannot_exchange(errno)) {
        cause = errno;
    }
#endif
    // Cause is still 0 here only when no exchange was available, so the identity is compared
    // before a plain rename.
    if (cause == 0) {
        if (lstat(path.c_str(), &status) != 0 || !same_file(status, *checked)) {
            cause = kChangedMeanwhile;
        } else if (std::rename(temporary.c_str(), path.c_str()) != 0) {
            cause = errno;
        }
    }
    if (cause != 0) {
        unlink(temporary.c_str());
    }
    return cause;
}

} // namespace telvana::files
#endif
