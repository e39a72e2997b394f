#include "ui/frm_about.h"

#include "ui/fonts.h"
#include "ui/forms.h"
#include "ui/icon.h"
#include "ui/res_captions.h"
#include "ui/twips.h"

#include <QBuffer>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

namespace telvana {

namespace {

const QString kApplicationTitle = QStringLiteral("Telvana!");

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

// A designed place in twips within the client area: left, top, width, height.
struct Place {
    int left, top, width, height;
};

template <typename Control>
Control* place(QWidget* dialog, Control* control, const char* name, const char* tag,
               const Place& at) {
    control->setObjectName(QLatin1String(name));
    control->setProperty("Tag", QString::fromLatin1(tag));
    control->setGeometry(twips_rect(at.left, at.top, at.width, at.height, dialog));
    return control;
}

QLabel* label(QWidget* dialog, const char* name, const char* caption, const char* tag,
              const Place& at) {
    auto* control = place(dialog, new QLabel(QString::fromUtf8(caption), dialog), name, tag, at);
    control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return control;
}

void black_text(QWidget* control) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    control->setPalette(palette);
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

frmAbout::frmAbout(QWidget* owner, const StringTable& strings, ProgramVersion version)
    : QDialog(owner) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報 Telvana"));
    // A fixed dialog border with a close box only; being owned, it has no task-bar button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setProperty("Tag", QStringLiteral("1042"));
    setFont(window_font());
    setFixedSize(twips_to_px(4215, this), twips_to_px_y(2055, this));

    // Created in the order of the window's controls.
    picIcon = place(this, new PictureBox(this), "picIcon", "", {240, 240, 540, 540});
    picIcon->setPicture(program_pixmap());
    cmdOK = place(this, new QPushButton(QStringLiteral("OK"), this), "cmdOK", "1044",
                  {1560, 1560, 1260, 345});
    cmdOK->setDefault(true);
    // The version and the date beside it stand wider apart than designed, so that the version
    // fits fonts whose letters are wider than MS UI Gothic's (IPAPGothic's, for one).
    Label1 = label(this, "Label1", "'00-4-11 現在", "", {2340, 720, 1575, 255});
    lblDescription = label(this, "lblDescription", "6社の通話料金を\n並べて比較します", "1048",
                           {1080, 960, 2085, 450});
    lblDescription->setWordWrap(true);
    black_text(lblDescription);
    lblVersion = label(this, "lblVersion", "Version 1.40", "1046", {1080, 720, 1230, 225});
    lblTitle = label(this, "lblTitle", "電話料金計算　Telvana!", "1047", {1050, 240, 3045, 360});
    lblTitle->setFont(pgothic_font(12, true));
    black_text(lblTitle);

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
