#include "app/startup.h"

#include "platform/locale_warning.h"
#include "platform/messages.h"
#include "platform/version.h"
#include "ui/frm_main.h"

#include <QApplication>
#include <QByteArray>

#include <cstdio>
#include <optional>

namespace {

const char* const kNoDisplay = QT_TRANSLATE_NOOP(
    "Telvana", "no graphical display is available; telvana-calc calculates without one");

} // namespace

int main(int argc, char** argv) {
    // The program's messages in the user's language (the windows' texts are Japanese by design).
    telvana::MessageCatalogue messages;
    telvana::prefer_x11_on_wayland();
    if (!telvana::display_available()) {
        const QByteArray line =
            "telvana: " + messages.translate("Telvana", kNoDisplay).toUtf8() + '\n';
        std::fputs(line.constData(), stderr);
        return 1;
    }
    std::optional<QApplication> app;
    {
        // Qt's note on a locale that is not UTF-8 (a plain LANG=C start) tells the user nothing.
        const telvana::LocaleWarningFilter quiet_start;
        app.emplace(argc, argv);
    }
    messages.install();
    (void)messages.install_toolkit_texts(); // without it Qt's own menus stay English
    QApplication::setApplicationName(QStringLiteral("Telvana!"));
    QApplication::setOrganizationName(QStringLiteral("Telvana"));
    QApplication::setApplicationVersion(QString::fromLatin1(TELVANA_VERSION_STRING));
    // Lets the desktop match the window with its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.telvana.Telvana"));

    telvana::startup();
    const int status = QApplication::exec();
    delete telvana::main_form;
    return status;
}
