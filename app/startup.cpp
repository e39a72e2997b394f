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

bool display_available() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty()) {
        return x11 || wayland;
    }
    // The platform's name, before its options ("xcb:…"); a list ("wayland;xcb") Qt tries in turn.
    const qsizetype colon = platform.indexOf(':');
    const QByteArray name = colon < 0 ? platform : platform.left(colon);
    if (name == "xcb") {
        return x11;
    }
    if (name == "wayland" || name == "wayland-egl") {
        return wayland;
    }
#endif
    // Any other platform (offscreen, vnc, eglfs, Windows, macOS) needs no display server.
    return true;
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
