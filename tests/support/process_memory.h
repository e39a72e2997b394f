#pragma once
// Memory of the running process, for tests and harnesses that watch it: a field of
// /proc/self/status in KiB (VmRSS resident now, VmHWM the peak), or -1 where unknown.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace telvana_test {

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

} // namespace telvana_test
