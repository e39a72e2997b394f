#pragma once
// Memory of the running process, for tests and harnesses that watch it, in KiB: resident now and
// the peak (on Linux VmRSS and VmHWM of /proc/self/status, on Windows the working set), or -1
// where unknown.

#include <QByteArray>
#include <QFile>
#include <QString>

#ifdef Q_OS_WIN
#include "platform/windows_header.h"
// After windows.h, which it needs.
#include <psapi.h>
#endif

namespace telvana_test {

#ifdef Q_OS_WIN
inline long working_set_kib(bool peak) {
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) {
        return -1;
    }
    return static_cast<long>((peak ? counters.PeakWorkingSetSize : counters.WorkingSetSize) / 1024);
}

inline long rss_kib() { return working_set_kib(false); }
inline long peak_kib() { return working_set_kib(true); }
#else
inline long status_kib(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

inline long rss_kib() { return status_kib("VmRSS:"); }
inline long peak_kib() { return status_kib("VmHWM:"); }
#endif

} // namespace telvana_test
