#pragma once
// The one place that puts window tests and window benchmarks on Qt's offscreen platform. Call
// before the application object exists.

#include <QByteArray>
#include <QtGlobal>

namespace telvana_test {

// Tests: offscreen whatever display the caller has, so every run sees the same screen; options
// as the platform takes them ("configfile=screens.json" for screens of known geometry).
inline void force_offscreen(const QByteArray& options = {}) {
    qputenv("QT_QPA_PLATFORM",
            options.isEmpty() ? QByteArray("offscreen") : "offscreen:" + options);
}

// Benchmarks: offscreen unless the caller chose the platform to measure.
inline void offscreen_unless_chosen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        force_offscreen();
    }
}

} // namespace telvana_test
