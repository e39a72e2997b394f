#pragma once

#include "platform/string_table.h"
#include "platform/version.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace telvana {

class PictureBox;

// The About dialog: the program's icon, title, version and tariff date.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* owner, const StringTable& strings = program_strings(),
                      ProgramVersion version = program_version());

    void cmdOK_Click();

    // Closing by any way unloads the dialog.
    void done(int result) override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load(const StringTable& strings, ProgramVersion version);
    // The title and the description in their designed colour where it reads on the dialog's
    // background, else in the colour scheme's text colour.
    void designed_colours();

    PictureBox* picIcon = nullptr;
    QPushButton* cmdOK = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblTitle = nullptr;
};

} // namespace telvana
