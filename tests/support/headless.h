#pragma once
// The one place that puts window tests and window benchmarks on Qt's offscreen platform. Call
// before the application object exists.

#include <QByteArray>
#include <QtGlobal>

namespace telvana_test {

// Tests: offscreen whatever display the caller has, so every run sees the same screen.
inline void force_offscreen() { qputenv("QT_QPA_PLATFORM", "offscreen"); }

// Benchmarks: offscreen unless the caller chose the platform to measure.
inline void offscreen_unless_chosen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        force_offscreen();
    }
}

} // namespace telvana_test
