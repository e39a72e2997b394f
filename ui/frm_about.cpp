#include "ui/frm_about.h"

#include "platform/fonts.h"
#include "ui/designed.h"
#include "ui/forms.h"
#include "ui/icon.h"
#include "ui/picture_box.h"
#include "ui/res_captions.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace telvana {

namespace {

const QString kApplicationTitle = QStringLiteral("Telvana!");

// A control of the dialog with its resource id.
template <typename Control> Control* tagged(Control* control, const char* tag) {
    control->setProperty("Tag", QString::fromLatin1(tag));
    return control;
}

QLabel* tagged_label(QWidget* dialog, const char* name, const char* caption, const char* tag,
                     const Place& at) {
    return tagged(label(dialog, name, caption, at), tag);
}

} // namespace

frmAbout::frmAbout(QWidget* owner, const StringTable& strings, ProgramVersion version)
    : QDialog(owner) {
    setObjectName(QStringLiteral("frmAbout"));
    fixed_dialog(*this, QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報 Telvana"), QStringLiteral("1042"), 4215, 2055);

    // Created in the order of the window's controls.
    picIcon = tagged(place<PictureBox>(this, "picIcon", {240, 240, 540, 540}), "");
    picIcon->setPicture(program_pixmap());
    cmdOK = tagged(place<QPushButton>(this, "cmdOK", {1560, 1560, 1260, 345}), "1044");
    cmdOK->setText(QStringLiteral("OK"));
    cmdOK->setDefault(true);
    // The version and the date beside it stand wider apart than designed, so that the version
    // fits fonts whose letters are wider than MS UI Gothic's (IPAPGothic's, for one).
    Label1 = tagged_label(this, "Label1", "'00-4-11 現在", "", {2340, 720, 1575, 255});
    lblDescription = tagged_label(this, "lblDescription", "6社の通話料金を\n並べて比較します",
                                  "1048", {1080, 960, 2085, 450});
    lblDescription->setWordWrap(true);
    lblVersion = tagged_label(this, "lblVersion", "Version 1.40", "1046", {1080, 720, 1230, 225});
    lblTitle =
        tagged_label(this, "lblTitle", "電話料金計算　Telvana!", "1047", {1050, 240, 3045, 360});
    lblTitle->setFont(pgothic_font(12, true));
    designed_colours();

    // Labels take no focus: it moves between the button and the picture.
    setTabOrder(cmdOK, picIcon);
    cmdOK->setFocus();
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    Form_Load(strings, version);
}

void frmAbout::Form_Load(const StringTable& strings, ProgramVersion version) {
    forms::loaded(this);
    load_res_captions(*this, strings);
    lblVersion->setText(QStringLiteral("Version ") + QString::number(version.major) +
                        QLatin1Char('.') + QString::number(version.minor) + QLatin1Char('.') +
                        QString::number(version.revision));
    lblTitle->setText(kApplicationTitle);
}

void frmAbout::designed_colours() {
    if (!lblTitle || !lblDescription) { // a change while the dialog is being built
        return;
    }
    designed_text_colour(*lblTitle, Qt::black);
    designed_text_colour(*lblDescription, Qt::black);
}

bool frmAbout::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    // A colour scheme changed while the dialog is open: the background may have changed.
    if (event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::ApplicationPaletteChange) {
        designed_colours();
    }
    return handled;
}

void frmAbout::cmdOK_Click() { accept(); }

void frmAbout::done(int result) {
    forms::unloaded(this);
    QDialog::done(result);
}

void frmAbout::keyPressEvent(QKeyEvent* event) {
    // The OK button is also the cancel button: Esc presses it.
    if (event->matches(QKeySequence::Cancel)) {
        cmdOK->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace telvana
