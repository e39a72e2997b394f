#include "ui/designed.h"

#include "platform/fonts.h"
#include "ui/twips.h"

#include <QDialog>
#include <QLabel>

namespace telvana {

QWidget* place(QWidget* control, const char* name, const Place& at) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(twips_rect(at.left, at.top, at.width, at.height, control->parentWidget()));
    return control;
}

QLabel* label(QWidget* parent, const char* name, const char* caption, const Place& at) {
    auto* control = place<QLabel>(parent, name, at);
    control->setText(QString::fromUtf8(caption));
    control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return control;
}

void fixed_dialog(QDialog& dialog, const QString& caption, const QString& tag, int width,
                  int height) {
    dialog.setWindowTitle(caption);
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog.setProperty("Tag", tag);
    dialog.setFont(window_font());
    dialog.setFixedSize(twips_to_px(width, &dialog), twips_to_px_y(height, &dialog));
}

} // namespace telvana
