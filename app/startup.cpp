#include "app/startup.h"

#include "ui/accessible_text.h"
#include "ui/frm_main.h"

#include <QGuiApplication>

namespace telvana {

frmMain* main_form = nullptr;

void startup() {
    install_accessible_factory();
    main_form = new frmMain;
    // The end of the desktop session closes the window as its close box does.
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, main_form,
                     [](QSessionManager&) { main_form->close(); });
    main_form->show();
}

void prefer_x11_on_wayland() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        return;
    }
    const bool wayland =
        qgetenv("XDG_SESSION_TYPE") == "wayland" || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (wayland && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
}

} // namespace telvana
