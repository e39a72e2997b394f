#include "ui/picture_box.h"

#include <QBuffer>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

namespace telvana {

namespace {

// A whole image or nothing: a truncated file reads as a failure, not as part of a picture. The
// readers keep their allocation limit, so a huge declared size is refused before memory is
// taken.
QImage read_image(QImageReader& reader) {
    QImage image;
    if (!reader.read(&image)) {
        return {};
    }
    return image;
}

QImage image_from_bytes(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return read_image(reader);
}

// The path of an ordinary file on this computer: no network share (a file URL with a host), no
// directory, and no device or pipe, whose reading could block.
QString local_file(const QUrl& url) {
    if (!url.isLocalFile() || !url.host().isEmpty()) {
        return {};
    }
    const QString path = url.toLocalFile();
    return QFileInfo(path).isFile() ? path : QString();
}

QImage image_from_file(const QString& path) {
    QImageReader reader(path);
    return read_image(reader);
}

bool is_image_format(const QString& format) {
    return format.startsWith(QLatin1String("image/"), Qt::CaseInsensitive);
}

// Whether a drag may bring a picture: image data, or a file whose header reads as an image.
bool offers_picture(const QMimeData& data) {
    if (data.hasImage()) {
        return true;
    }
    for (const QString& format : data.formats()) {
        if (is_image_format(format)) {
            return true;
        }
    }
    for (const QUrl& url : data.urls()) {
        const QString path = local_file(url);
        if (!path.isEmpty() && QImageReader(path).canRead()) {
            return true;
        }
    }
    return false;
}

// Encoded image data first, then an image that Qt has already decoded, then the first file that
// reads as an image.
QImage picture_from(const QMimeData& data) {
    for (const QString& format : data.formats()) {
        if (is_image_format(format)) {
            const QImage image = image_from_bytes(data.data(format));
            if (!image.isNull()) {
                return image;
            }
        }
    }
    if (data.hasImage()) {
        const QImage image = qvariant_cast<QImage>(data.imageData());
        if (!image.isNull()) {
            return image;
        }
    }
    for (const QUrl& url : data.urls()) {
        const QString path = local_file(url);
        if (!path.isEmpty()) {
            const QImage image = image_from_file(path);
            if (!image.isNull()) {
                return image;
            }
        }
    }
    return {};
}

// A copy only: accepting a move would let the other program delete its file.
void accept_copy(QDropEvent* event) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void accept_drag(QDragMoveEvent* event) {
    if ((event->possibleActions() & Qt::CopyAction) && offers_picture(*event->mimeData())) {
        accept_copy(event);
    } else {
        event->ignore();
    }
}

} // namespace

PictureBox::PictureBox(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(palette);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
}

void PictureBox::setPicture(const QPixmap& picture) {
    picture_ = picture;
    const int frame = 2 * frameWidth();
    resize(picture.deviceIndependentSize().toSize() + QSize(frame, frame));
    update();
}

void PictureBox::dragEnterEvent(QDragEnterEvent* event) { accept_drag(event); }

void PictureBox::dragMoveEvent(QDragMoveEvent* event) { accept_drag(event); }

void PictureBox::dropEvent(QDropEvent* event) {
    const QImage image =
        (event->possibleActions() & Qt::CopyAction) ? picture_from(*event->mimeData()) : QImage();
    if (image.isNull()) {
        event->ignore();
        return;
    }
    setPicture(QPixmap::fromImage(image));
    accept_copy(event);
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setClipRect(contentsRect());
    painter.drawPixmap(contentsRect().topLeft(), picture_);
}

} // namespace telvana
