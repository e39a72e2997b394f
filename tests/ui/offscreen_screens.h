#pragma once
// Window tests over several screens of known geometry, names and scales.

#include "headless.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace telvana_test {

// Runs the Qt Test class Test on the offscreen platform with the screens given, as the
// platform's configuration takes them: {"screens": [{"name", "x", "y", "width", "height",
// "logicalDpi"}, …]}. Qt splits the platform's options at ':', which a Windows path holds, so the
// file is named from within its folder, the current one while the platform reads it. Scale
// factors (QT_SCREEN_SCALE_FACTORS) are the caller's to set before.
template <typename Test>
int exec_on_screens(int argc, char** argv, const QByteArray& screens, const char* source) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("screens.json")));
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) ||
        file.write(screens) != screens.size()) {
        return 1;
    }
    file.close();
    const QString current = QDir::currentPath();
    QDir::setCurrent(dir.path());
    force_offscreen("configfile=screens.json");
    QApplication app(argc, argv);
    QDir::setCurrent(current);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    Test test;
#ifdef QT_TESTCASE_BUILDDIR
    QTest::setMainSourcePath(source, QT_TESTCASE_BUILDDIR);
#else
    QTest::setMainSourcePath(source);
#endif
    return QTest::qExec(&test, argc, argv);
}

} // namespace telvana_test
