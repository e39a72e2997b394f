#include "app/startup.h"

#include "ui/accessible_text.h"
#include "ui/frm_main.h"

#include <QGuiApplication>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
#include <QLibrary>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#define TELVANA_DISPLAY_SERVERS 1
#endif

namespace telvana {

#ifdef TELVANA_DISPLAY_SERVERS
namespace {

// Whether the X server that DISPLAY names accepts a connection, asked of libxcb, the library
// that Qt's X11 platform connects through (loaded at run time, as Qt's plugin loads it): it reads
// DISPLAY and the X authority as Qt will. Without the library, the variable is trusted and Qt
// reports what it finds. Asked once; the answer holds for the run's start.
bool x11_reachable() {
    static const bool reachable = [] {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            return false;
        }
        QLibrary xcb(QStringLiteral("xcb"), 1);
        using Connect = void* (*)(const char*, int*);
        using HasError = int (*)(void*);
        using Disconnect = void (*)(void*);
        const auto connect = reinterpret_cast<Connect>(xcb.resolve("xcb_connect"));
        const auto has_error = reinterpret_cast<HasError>(xcb.resolve("xcb_connection_has_error"));
        const auto disconnect = reinterpret_cast<Disconnect>(xcb.resolve("xcb_disconnect"));
        if (!connect || !has_error || !disconnect) {
            return true;
        }
        // A failed connection is still an object to be freed.
        void* connection = connect(nullptr, nullptr);
        const bool ok = has_error(connection) == 0;
        disconnect(connection);
        return ok;
    }();
    return reachable;
}

// Whether a Wayland compositor listens where WAYLAND_DISPLAY says: the socket of that name in
// XDG_RUNTIME_DIR, or the path itself when absolute, where libwayland-client connects. A socket
// handed over in WAYLAND_SOCKET is taken as given.
bool wayland_reachable() {
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET")) {
        return true;
    }
    const QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty()) {
        return false;
    }
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!name.startsWith('/') && runtime.isEmpty()) {
        return false; // libwayland-client then refuses to connect
    }
    const QByteArray path = name.startsWith('/') ? name : runtime + '/' + name;
    sockaddr_un address{};
    if (std::size_t(path.size()) >= sizeof address.sun_path) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return true; // no socket to try with: Qt will tell
    }
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

} // namespace
#endif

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
#ifdef TELVANA_DISPLAY_SERVERS
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty()) {
        return x11_reachable() || wayland_reachable();
    }
    // A list ("wayland;xcb") Qt tries in turn; each platform's name stands before its options
    // ("xcb:…"). The Wayland ones ("wayland", "wayland-egl") need the compositor; any other
    // platform (offscreen, vnc, eglfs) needs no display server.
    for (const QByteArray& choice : platform.split(';')) {
        const qsizetype colon = choice.indexOf(':');
        const QByteArray name = colon < 0 ? choice : choice.left(colon);
        const bool reachable = name == "xcb"                ? x11_reachable()
                               : name.startsWith("wayland") ? wayland_reachable()
                                                            : true;
        if (reachable) {
            return true;
        }
    }
    return false;
#else
    // Windows and macOS: the desktop is always there.
    return true;
#endif
}

void prefer_x11_on_wayland() {
#ifdef TELVANA_DISPLAY_SERVERS
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        return;
    }
    const bool wayland =
        qgetenv("XDG_SESSION_TYPE") == "wayland" || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (!wayland) {
        return;
    }
    // Qt would try X11 first or alone, so a compositor is named when only it answers.
    if (x11_reachable()) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else if (wayland_reachable()) {
        qputenv("QT_QPA_PLATFORM", "wayland");
    }
#endif
}

} // namespace telvana
