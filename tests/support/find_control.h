#pragma once
// Controls found by their design names, for tests and benchmarks that drive the windows.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace telvana_test {

// The control of kind T named name inside window; a missing control is a broken harness, so the
// run stops there with its name.
template <typename T> T* find_control(const QObject& window, const QByteArray& name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        std::fprintf(stderr, "no control %s\n", name.constData());
        std::abort();
    }
    return found;
}

} // namespace telvana_test
