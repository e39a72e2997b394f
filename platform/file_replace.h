#pragma once

// Replacing a file only where it is still the one that was looked at: the last step of every
// write of the programs that puts a complete new file in the place of an old one (the settings
// store, telvana-calc's charts). Between looking at a name and renaming a new file over it,
// something else may come to stand there (a link, a FIFO, another file); that is never replaced.
// POSIX systems; on Windows the callers use the system's own replacement (MoveFileEx, QSaveFile).

#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace telvana::files {

// The cause given when what stands at the name is no longer what was looked at, or something
// came to stand at a name that was free: the new file is removed and the other left as it is.
// Not an errno value.
inline constexpr int kChangedMeanwhile = -1;

#ifndef _WIN32
// What a file was when it was looked at: the device and inode that name it on the system.
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
};

inline Identity identity_of(const struct stat& status) { return {status.st_dev, status.st_ino}; }

// A file held open, neither read nor followed when it is a link, so that the identity it was
// checked by stays its own until it is replaced: the inode of a file that is removed meanwhile
// would otherwise be given at once to the next file made (a link put in its place).
class Pin {
public:
    Pin() = default;
    // Holds what stands at path now; held() tells whether it could, identity() what it is.
    explicit Pin(const std::string& path);
    ~Pin();
    Pin(Pin&& other) noexcept;
    Pin& operator=(Pin&& other) noexcept;
    Pin(const Pin&) = delete;
    Pin& operator=(const Pin&) = delete;

    bool held() const { return fd_ >= 0; }
    const Identity& identity() const { return identity_; }

private:
    int fd_ = -1;
    Identity identity_;
};

// The folder part of path, with its slash ("" for a name in the current folder).
std::string folder_of(const std::string& path);

// The file that path leads to: path, or where its chain of symbolic links ends, each link's text
// read from the link's own folder, as the system follows it. found tells whether it exists (a
// dangling link ends at the name it gives) and status what it is (lstat's). A link in a sticky
// folder that anyone may write (such as /tmp) that is neither the user's nor the folder owner's
// is not followed (EACCES), the rule by which Linux (fs.protected_symlinks) keeps another user's
// link there from leading the user's writes elsewhere. 0, or the cause (an errno value).
int follow_links(std::string& path, bool& found, struct stat& status);

// Writes all of size bytes to fd; 0, or the cause (an errno value).
int write_all(int fd, const char* data, std::size_t size);

// Puts the complete file at temporary (in the same folder) in the place of path: only where
// path is still the file checked (held by a Pin since it was checked), or, with checked null, where
// nothing stands at path yet. On Linux the two names are exchanged in one step and what was at path
// is looked at afterwards (exchanged back when it is not the file checked), so that nothing else is
// ever replaced; where the file system cannot exchange, path is looked at just before the rename.
// temporary is gone afterwards either way. 0, or the cause: kChangedMeanwhile, or an errno value.
int replace_checked(const std::string& temporary, const std::string& path, const Identity* checked);
#endif

} // namespace telvana::files
