// Preloaded into telvana-calc by the chart-write tests (LD_PRELOAD): at the program's first
// fsync(), which comes once the new chart is complete beside its name and before it takes the
// name's place, does what the test asks, so that a change at the name or a signal falls exactly
// between the two steps.
//   TELVANA_TEST_REPLACE=PATH   removes what stands at PATH and puts there, by
//   TELVANA_TEST_WITH=link:TEXT a symbolic link with that text, fifo a named pipe, file a new file
//   TELVANA_TEST_SIGNAL=N       raises signal N

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

void interrupt() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    if (const char* path = std::getenv("TELVANA_TEST_REPLACE")) {
        const char* with = std::getenv("TELVANA_TEST_WITH");
        unlink(path);
        if (with == nullptr) {
            return;
        }
        if (std::strncmp(with, "link:", 5) == 0) {
            [[maybe_unused]] const int linked = symlink(with + 5, path);
        } else if (std::strcmp(with, "fifo") == 0) {
            mkfifo(path, 0644);
        } else {
            const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL, 0644);
            if (fd >= 0) {
                [[maybe_unused]] const ssize_t written = write(fd, "theirs", 6);
                close(fd);
            }
        }
    }
    if (const char* signal = std::getenv("TELVANA_TEST_SIGNAL")) {
        std::raise(std::atoi(signal));
    }
}

} // namespace

extern "C" int fsync(int fd) {
    interrupt();
    using Fsync = int (*)(int);
    static const auto real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}
