/*
 * Gives a window test a main window with throwaway settings and deals with the modal dialogs that
 * come up. ModalGuard filters the events of the whole application: a modal dialog being shown goes
 * to the driver waiting in drive_, or else its name goes into unexpected_ and it is rejected.
 * with_modal sets that driver, runs the code that opens the dialog and waits for it to close.
 * verify_clean reads the recorded names at the end of a test.
 */
#include "window_fixture.h"

#include "platform/settings_store.h"
#include "ui/frm_main.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace telvana::test {

ModalGuard::ModalGuard(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

void ModalGuard::expect_modal(std::function<void(QDialog*)> drive) { drive_ = std::move(drive); }

QStringList ModalGuard::take_unexpected() {
    QStringList seen;
    seen.swap(unexpected_);
    return seen;
}

bool ModalGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isWindow() && dialog->isModal()) {
            QPointer<QDialog> target = dialog;
            if (drive_) {
                auto drive = std::move(drive_);
                drive_ = nullptr;
                // Queued, so that the dialog's own event loop is running when the driver acts.
                QTimer::singleShot(0, dialog, [target, drive] {
                    if (target) {
                        drive(target);
                    }
                });
            } else {
                unexpected_ << (dialog->objectName().isEmpty()
                                    ? QString::fromLatin1(dialog->metaObject()->className())
                                    : dialog->objectName());
                QTimer::singleShot(0, dialog, [target] {
                    if (target) {
                        target->reject();
                    }
                });
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

std::unique_ptr<frmMain> open_main_window() {
    auto window = std::make_unique<frmMain>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        qFatal("window not exposed");
    }
    return window;
}

// The application owns the guard, so the fixture does not delete it.
UiFixture::UiFixture() : guard_(new ModalGuard(qApp)) { fresh_settings(); }

UiFixture::~UiFixture() = default;

void UiFixture::fresh_settings() {
    // Replacing the pointer deletes the previous folder, so the store must be pointed at the new
    // one straight away.
    dir_ = std::make_unique<QTemporaryDir>();
    settings_store::set_root(dir_->path());
}

QString UiFixture::settings_folder() const { return dir_->path(); }

QString UiFixture::settings_file() const {
    return dir_->path() + QLatin1Char('/') + QLatin1String(settings_store::kOrganization) +
           QStringLiteral("/Telvana!.conf");
}

void UiFixture::verify_clean() {
    const QStringList unexpected = guard_->take_unexpected();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        window->close();
    }
    // Comes last because QVERIFY2 returns from the function when it fails, and the windows must be
    // closed by then.
    QVERIFY2(unexpected.isEmpty(),
             qPrintable(QStringLiteral("unexpected modal dialog: ") + unexpected.join(", ")));
}

bool with_modal(ModalGuard& guard, const std::function<void()>& open,
                const std::function<void(QDialog*)>& drive) {
    bool opened = false;
    guard.expect_modal([&opened, drive](QDialog* dialog) {
        opened = true;
        drive(dialog);
    });
    open();
    // A dialog opened with QDialog::open() is still up when open returns: wait until the driver
    // has run and closed it.
    bool closed = true;
    // A driver still waiting means that no modal dialog was shown, so there is nothing to wait
    // for.
    if (!guard.expecting()) {
        closed =
            QTest::qWaitFor([&] { return opened && !QApplication::activeModalWidget(); }, 10000);
    }
    // An unused driver must not outlive this call, because it refers to the local variable opened.
    guard.expect_modal(nullptr);
    return opened && closed;
}

} // namespace telvana::test
