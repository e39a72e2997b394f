#pragma once

#include "headless.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace telvana {
class frmMain;
}

namespace telvana::test {

// A new main window, shown and exposed (the run stops when it cannot be).
std::unique_ptr<frmMain> open_main_window();

// Watches the application for modal dialogs. A dialog that a test expects (expect_modal) is
// handed to the test's driver once its event loop runs; any other is recorded and rejected, and
// the test fails in cleanup.
class ModalGuard : public QObject {
    Q_OBJECT

public:
    explicit ModalGuard(QObject* parent = nullptr);

    // The next modal dialog to open is handed to drive once its event loop runs. The driver
    // must close it.
    void expect_modal(std::function<void(QDialog*)> drive);
    // Whether the dialog expected has not shown yet.
    bool expecting() const { return bool(drive_); }
    // The unexpected modal dialogs seen so far, cleared by the call.
    QStringList take_unexpected();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(QDialog*)> drive_;
    QStringList unexpected_;
};

// The shared set-up of every window test: settings kept in a temporary folder that is fresh for
// each test (an INI file on every system, never the user's store), and the modal guard.
class UiFixture {
public:
    UiFixture();
    ~UiFixture();

    // A new, empty settings folder; call from each test's init().
    void fresh_settings();
    QString settings_folder() const;
    // The file (INI syntax) in which the main window's placement is kept.
    QString settings_file() const;

    ModalGuard& guard() { return *guard_; }
    // Call from each test's cleanup(): fails the test when an unexpected modal dialog opened,
    // and closes every window that the test left open.
    void verify_clean();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    ModalGuard* guard_;
};

// Runs open (which shows a modal dialog, with exec() or open()) with drive handed the dialog once
// it is up, and returns when the dialog has closed. Returns false when no modal dialog opened
// or it did not close.
bool with_modal(ModalGuard& guard, const std::function<void()>& open,
                const std::function<void(QDialog*)>& drive);

} // namespace telvana::test

// main() for a window test: offscreen platform, then the Qt Test run of TestClass.
#define TELVANA_UI_TEST_MAIN(TestClass)                                                            \
    int main(int argc, char** argv) {                                                              \
        telvana_test::force_offscreen();                                                           \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestClass tc;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
