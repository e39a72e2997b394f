#pragma once

#include <QFrame>
#include <QPixmap>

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

} // namespace telvana
