#pragma once

#include "platform/string_table.h"
#include "platform/version.h"

#include <QDialog>
#include <QFrame>
#include <QPixmap>

class QLabel;
class QPushButton;

namespace telvana {

// A picture box: shows a picture on its back colour and sizes itself to it. A picture dropped
// onto it from another program (image data, or an image file on this computer) replaces the one
// shown; what does not read as a whole image is refused and the picture stays.
class PictureBox : public QFrame {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent);

    void setPicture(const QPixmap& picture);
    QPixmap picture() const { return picture_; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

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
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load(const StringTable& strings, ProgramVersion version);

    PictureBox* picIcon = nullptr;
    QPushButton* cmdOK = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblTitle = nullptr;
};

} // namespace telvana
