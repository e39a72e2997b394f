/*
 * Tests the about dialog: its layout, texts and colours, how it opens and closes, and how its
 * picture box takes or refuses dropped pictures. The helpers build the inputs by hand, such as
 * encoded images and PNG files of a huge declared size, and send drag events straight to the box.
 * Qt Test pairs a slot with its _data slot of the same name and runs it once for each row. Tests
 * that need a modal dialog hand a lambda to open_over or with_modal and compare afterwards what it
 * copied out; the others build the dialog on the stack. The application's palette is shared by all
 * tests, so cleanup puts it back after each run.
 */
#include "process_memory.h"
#include "window_fixture.h"

#include "platform/fonts.h"
#include "ui/forms.h"
#include "ui/frm_about.h"
#include "ui/frm_main.h"
#include "ui/icon.h"
#include "ui/picture_box.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include <cmath>
#include <functional>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using telvana::frmAbout;
using telvana::PictureBox;

namespace {

// findChild searches the whole tree below dialog and gives null when no label has that name. The
// callers use the result unchecked, so a renamed label crashes the test instead of failing a
// comparison.
QLabel* label(QWidget* dialog, const char* name) {
    return dialog->findChild<QLabel*>(QLatin1String(name));
}

QPushButton* ok_button(QWidget* dialog) {
    return dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"));
}

PictureBox* picture_box(QWidget* dialog) {
    return dialog->findChild<PictureBox*>(QStringLiteral("picIcon"));
}

// QImage's comparison takes the pixel format into account, so both sides of a comparison are
// brought to one format first. Otherwise equal pictures could differ merely by how they were
// decoded.
QImage pixels(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

QImage program_picture() { return pixels(telvana::program_pixmap().toImage()); }

// A picture that no format mirrors or flattens unnoticed: every pixel differs.
QImage test_picture() {
    // Red and green alone identify the pixel, since they hold x * 5 and y * 6. With x up to 47 and
    // y up to 39 they reach 235 and 234, and blue goes no lower than 255 - 86 = 169, so no channel
    // overflows.
    QImage image(48, 40, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qRgb(x * 5, y * 6, 255 - x - y));
        }
    }
    return image;
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    // The buffer writes straight into bytes, so the array is complete as soon as save returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A picture file's header claiming 40000 × 40000 pixels, far beyond the readers' limit.
QByteArray huge_declared_size() { return QByteArrayLiteral("P6\n40000 40000\n255\n") + "xyz"; }

// Opening for writing only truncates a file already there, so the same name can be written again
// with other contents. The file is closed when the function returns, so a caller finds all the
// bytes on disk.
QString write_file(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

QByteArray big_endian(quint32 value) {
    // Each cast keeps the low 8 bits of the shifted value: 258 gives the bytes 0, 0, 1, 2. The
    // length is passed on the next line because any of them may be zero.
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

// The checksum a PNG chunk ends with, worked out bit by bit without a table. It starts from all
// ones and is inverted at the end, as the format demands; a decoder that checks it rejects the
// chunk otherwise.
quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        // Without the cast a byte of 0x80 or more would be sign-extended where char is signed, and
        // would change the upper 24 bits as well.
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit) {
            // 0 - (crc & 1) is all ones when the lowest bit is set and zero otherwise, so the
            // constant is mixed in only when a 1 is shifted out.
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
        }
    }
    return ~crc;
}

// The length counts the data alone, while the checksum covers the type and the data. An empty
// chunk such as IEND therefore takes 4 + 4 + 0 + 4 = 12 bytes.
QByteArray png_chunk(const char* type, const QByteArray& data) {
    const QByteArray typed = QByteArray(type) + data;
    return big_endian(quint32(data.size())) + typed + big_endian(crc32(typed));
}

// A zlib stream of count zero bytes, written without compressing them: one block of the fixed
// codes holding a literal 0, then copies of 258 bytes from one byte back, then literals.
QByteArray zlib_zeros(qint64 count) {
    QByteArray out("\x78\x01", 2);
    // Bits gather here from the lowest position up, and filled tells how many are waiting. Both
    // lambdas below share the two variables, so the order of their calls is the order of the
    // stream.
    quint32 pending = 0;
    int filled = 0;
    const auto bits = [&](quint32 value, int length) { // least significant bit first
        for (int i = 0; i < length; ++i) {
            pending |= ((value >> i) & 1) << filled;
            if (++filled == 8) {
                out += char(pending);
                pending = 0;
                filled = 0;
            }
        }
    };
    // Deflate packs Huffman codes the other way round from its other fields, so the code goes out
    // one bit at a time from its top bit. Sending it through bits in one call would reverse it.
    const auto code = [&](quint32 value, int length) { // a Huffman code, most significant first
        for (int i = length - 1; i >= 0; --i) {
            bits((value >> i) & 1, 1);
        }
    };
    bits(1, 1); // the last block
    bits(1, 2); // fixed codes
    qint64 left = count;
    // A copy needs an earlier byte to copy from, so the first zero has to be a literal. With a
    // count of 0 no data is written and the block holds only its end mark.
    if (left > 0) {
        code(0x30, 8); // literal 0
        --left;
    }
    // Each turn spends 13 bits on 258 bytes. For a count of 1000 the literal above leaves 999,
    // three copies take 774 of them, and the loop below writes the other 225 as literals.
    for (; left >= 258; left -= 258) {
        // 258 is the longest copy deflate has, and its length code takes no extra bits, so the
        // distance follows directly.
        code(0xC5, 8); // length 258
        code(0, 5);    // distance 1
    }
    for (; left > 0; --left) {
        code(0x30, 8);
    }
    code(0, 7); // end of block
    // The last byte is seldom full. Its unused high bits stay zero, and the checksum after it has
    // to start on a whole byte.
    if (filled > 0) {
        out += char(pending);
    }
    // Adler-32 keeps two sums. Over zero bytes the first stays at its starting value of 1 and the
    // second grows by 1 for each byte, so the result needs no loop: 1960 zeros give 1960 in the
    // upper half and 1 in the lower.
    const quint32 adler = quint32((count % 65521) << 16) | 1;
    return out + big_endian(adler);
}

// A black 8-bit grey PNG of that size, with the first rows of its data (every row when rows is
// negative): a file of some kilobytes per 100 megapixels.
QByteArray black_png(quint32 width, quint32 height, qint64 rows = -1) {
    QByteArray header = big_endian(width) + big_endian(height);
    // The length is given because four of the five bytes are zero, and a plain C string would end
    // at the first of them.
    header += QByteArray("\x08\x00\x00\x00\x00", 5); // 8 bits, grey, deflate, no interlace
    // Only the amount of data depends on rows; the header still declares the full height. That is
    // how a file can promise far more than it holds.
    const qint64 stored = rows < 0 ? qint64(height) : rows;
    // Each row is stored as a filter byte and one byte for each pixel. Zeros therefore mean "no
    // filter" and black throughout: 48 × 40 pixels need 40 * 49 = 1960 zeros.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + png_chunk("IHDR", header) +
           png_chunk("IDAT", zlib_zeros(stored * (1 + qint64(width)))) +
           png_chunk("IEND", QByteArray());
}

using telvana_test::peak_kib;

QByteArray noise(int count) {
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    QRandomGenerator generator(411);
    QByteArray bytes(count, Qt::Uninitialized);
    for (char& byte : bytes) {
        byte = char(generator.bounded(256));
    }
    return bytes;
}

// What the box answered: whether it accepted the enter event, whether it accepted the drop, and
// the action the drop event held once it was handled.
struct DropOutcome {
    bool entered;
    bool dropped;
    Qt::DropAction action;
};

// A drag from another program entering the picture box and dropped on it; the other program
// proposes to move what it drags. meanwhile runs between the two.
DropOutcome drag_and_drop(PictureBox* box, const QMimeData& data, Qt::DropActions offered,
                          const std::function<void()>& meanwhile = {}) {
    const QPoint at = box->rect().center();
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns only after the event has been handled, so whatever the box decides on
    // entering is decided before meanwhile runs.
    QCoreApplication::sendEvent(box, &enter);
    if (meanwhile) {
        meanwhile();
    }
    // The drop is sent even when the enter event was refused, which a real drag would not do. The
    // box's answer to the drop is thus tested by itself, and the two answers are recorded apart.
    QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, Qt::NoModifier);
    // The move is proposed only when it is among the offered actions. A box that accepted the
    // proposal as it stands would report a move, which drop_picture would notice.
    if (offered & Qt::MoveAction) {
        drop.setDropAction(Qt::MoveAction);
    }
    QCoreApplication::sendEvent(box, &drop);
    return {enter.isAccepted(), drop.isAccepted(), drop.dropAction()};
}

// WCAG's relative luminance and contrast ratio, worked out here on their own.
double luminance(const QColor& colour) {
    double sum = 0;
    const double weights[] = {0.2126, 0.7152, 0.0722};
    const double channels[] = {colour.redF(), colour.greenF(), colour.blueF()};
    for (int i = 0; i < 3; ++i) {
        const double c = channels[i];
        // Undoes the sRGB curve, which is linear near black and a power above that. Black comes to
        // 0 and white to 1; #808080 has channels of 0.502 and comes to about 0.216.
        sum += weights[i] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
}

// The lighter colour goes on top, so the order of the arguments does not matter. The ratio runs
// from 1 for equal colours to 1.05 / 0.05 = 21 for black and white; black on #808080 gives 0.266 /
// 0.05, about 5.3.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

// The colour of the label's box that stands out most from background, over every pixel of it
// in shot.
QColor most_contrasting(const QImage& shot, const QRect& box, const QColor& background) {
    // Starting from the background means that a box with nothing painted in it returns the
    // background itself, which then fails the caller's check. Smoothed edges blend text and
    // background, so the pixel that stands out most is the one nearest the text's own colour.
    QColor best = background;
    // QRect's bottom and right are the last pixels inside the box, so both loops include them.
    // Widget coordinates serve as pixel indices here, which holds at a device pixel ratio of 1.
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            if (contrast(pixel, background) > contrast(best, background)) {
                best = pixel;
            }
        }
    }
    return best;
}

// A colour scheme given by its window, text and button colours, over the light palette.
QPalette scheme(const QPalette& light, const char* window, const char* text, const char* button,
                const char* button_text) {
    // Roles not set here keep the light palette's colours. setColor without a group sets the
    // active, inactive and disabled groups alike, which text_colours relies on when it compares
    // two of them.
    QPalette palette = light;
    palette.setColor(QPalette::Window, QColor(QLatin1String(window)));
    palette.setColor(QPalette::WindowText, QColor(QLatin1String(text)));
    palette.setColor(QPalette::Base, QColor(QLatin1String(window)));
    palette.setColor(QPalette::Text, QColor(QLatin1String(text)));
    palette.setColor(QPalette::Button, QColor(QLatin1String(button)));
    palette.setColor(QPalette::ButtonText, QColor(QLatin1String(button_text)));
    return palette;
}

// Qt's Fusion style in a dark scheme (Qt 6.5 and later): text 240,240,240 on 50,50,50.
QPalette fusion_dark() {
    const QColor text(240, 240, 240);
    const QColor window(50, 50, 50);
    // The arguments are the window text, window, light, dark, mid, text and base colours, in that
    // order. QColor's factors are percentages: lighter(150) turns 50 into 75.
    QPalette palette(text, window, window.lighter(150), window.darker(150), window.darker(130),
                     text, window.darker(140));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, QColor(48, 140, 198));
    return palette;
}

// qt6ct's colour scheme "darker" (darker.conf of qt6ct 0.7: its active colours in the order of
// the colour roles, used here for every colour group).
QPalette qt6ct_darker() {
    // The position in the list is the number of the colour role, so no entry may be dropped or
    // moved. Entry 10, #ff222020 with the alpha first, is the window colour that
    // follows_scheme_change waits for.
    const QStringList colours =
        QStringLiteral("#ffffffff, #ff424245, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, "
                       "#ffffffff, #ffffffff, #ffffffff, #ff3d3d3d, #ff222020, #ffe7e4e0, "
                       "#ff12608a, #fff9f9f9, #ff0986d3, #ffa70b06, #ff5c5b5a, #ffffffff, "
                       "#ff3f3f36, #ffffffff, #80ffffff")
            .split(QStringLiteral(", "));
    QPalette palette;
    for (int role = 0; role < colours.size(); ++role) {
        palette.setColor(QPalette::ColorRole(role), QColor(colours[role]));
    }
    return palette;
}

// The designed look: the title and the description forced black, whatever the background.
void force_designed_black(QWidget* dialog) {
    for (const char* name : {"lblTitle", "lblDescription"}) {
        // The palette starts empty and sets a single role, so the label goes on inheriting all its
        // other colours from the dialog.
        QPalette palette;
        palette.setColor(QPalette::WindowText, Qt::black);
        label(dialog, name)->setPalette(palette);
    }
}

// The ways to close the dialog that the closing test goes through.
enum class Close { OkClicked, Enter, KeypadEnter, EnterOnPicture, Esc, EscOnPicture, CloseBox };

} // namespace

// Lets Close be stored in a QVariant, which the test table's column and QFETCH need. It has to
// stand at global scope, after the enum and before its first such use.
Q_DECLARE_METATYPE(Close)

class TestAbout : public QObject {
    Q_OBJECT

    telvana::test::UiFixture fixture_;
    // Captured once in initTestCase, which runs before any _data slot, so text_colours_data can
    // already use it in its rows.
    QPalette light_; // the style's own palette, at start

    // Opens the dialog modally over owner, hands it to drive, and fails the test when it did
    // not open or when drive left it open.
    void open_over(QWidget* owner, const std::function<void(frmAbout*)>& drive,
                   const telvana::ProgramVersion& version = telvana::program_version()) {
        // Set inside the driver and checked after the dialog is gone, because a QVERIFY within a
        // lambda leaves only that lambda.
        bool left_open = false;
        const bool opened = telvana::test::with_modal(
            fixture_.guard(),
            [&] {
                frmAbout dialog(owner, telvana::program_strings(), version);
                // exec blocks until the dialog closes, so the code that works the dialog cannot
                // follow it here and is passed as a function of its own.
                dialog.exec();
            },
            [&](QDialog* dialog) {
                // The cast is unchecked and rests on the lambda above opening nothing but an
                // frmAbout.
                drive(static_cast<frmAbout*>(dialog));
                left_open = dialog->isVisible();
                // Without the reject, exec would not return and the test would hang instead of
                // failing.
                if (left_open) {
                    dialog->reject();
                }
            });
        // Checked first, since left_open is also false when drive has not run at all. These macros
        // return from open_over only, so a caller carries on with its own comparisons after a
        // failure.
        QVERIFY(opened);
        QVERIFY2(!left_open, "the dialog stayed open");
    }

private slots:
    void initTestCase() { light_ = QApplication::palette(); }
    void init() { fixture_.fresh_settings(); }
    // Qt Test calls this after every row, failed ones included, so a dark palette cannot reach the
    // next test.
    void cleanup() {
        QApplication::setPalette(light_);
        fixture_.verify_clean();
    }

    void window_design() {
        frmAbout dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報 Telvana"));
        QCOMPARE(dialog.property("Tag").toString(), QStringLiteral("1042"));

        const Qt::WindowFlags flags = dialog.windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(dialog.size(), QSize(281, 137));
        // Equal limits mean that the user cannot resize the window.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());

        // Children are listed in the order of their parent's child list: the order of creation,
        // unless raise or lower changes it. Only direct children count, so a widget nested inside
        // a control does not disturb the comparison.
        QStringList order;
        for (QWidget* control :
             dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            order << control->objectName();
        }
        QCOMPARE(order, (QStringList{"picIcon", "cmdOK", "Label1", "lblDescription", "lblVersion",
                                     "lblTitle"}));

        QCOMPARE(dialog.font().families(), telvana::window_font().families());
        QCOMPARE(dialog.font().pointSize(), 9);
        const QFont title = label(&dialog, "lblTitle")->font();
        QCOMPARE(title.families(), telvana::pgothic_font(12, true).families());
        QCOMPARE(title.pointSize(), 12);
        QVERIFY(title.bold());
        // Black is right here because this test leaves the light palette in place; text_colours
        // covers the schemes where another colour is expected.
        for (const char* name : {"lblTitle", "lblDescription"}) {
            QCOMPARE(label(&dialog, name)->palette().color(QPalette::WindowText),
                     QColor(Qt::black));
        }
        QVERIFY(ok_button(&dialog)->isDefault());
        for (QWidget* control : dialog.findChildren<QWidget*>()) {
            QVERIFY2(control->toolTip().isEmpty(), qPrintable(control->objectName()));
        }
    }

    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("text");
        // Position and size relative to the dialog. An empty text in a row means that the text is
        // not compared, as for the picture box.
        QTest::addColumn<QRect>("place");

        // Pixels at 96 dpi; the picture box is the icon's 32 pixels within its 2-pixel border.
        QTest::newRow("picIcon") << "picIcon"
                                 << ""
                                 << "" << QRect(16, 16, 36, 36);
        QTest::newRow("cmdOK") << "cmdOK"
                               << "1044"
                               << "OK" << QRect(104, 104, 84, 23);
        QTest::newRow("Label1") << "Label1"
                                << ""
                                << "'00-4-11 現在" << QRect(156, 48, 105, 17);
        QTest::newRow("lblDescription")
            << "lblDescription"
            << "1048"
            << "6社の通話料金を\n並べて比較します" << QRect(72, 64, 139, 30);
        QTest::newRow("lblVersion") << "lblVersion"
                                    << "1046"
                                    << "Version 1.4.0" << QRect(72, 48, 82, 15);
        QTest::newRow("lblTitle") << "lblTitle"
                                  << "1047"
                                  << "Telvana!" << QRect(70, 16, 203, 24);
    }

    void controls() {
        QFETCH(QString, name);
        QFETCH(QString, tag);
        QFETCH(QString, text);
        QFETCH(QRect, place);

        frmAbout dialog(nullptr);
        auto* control = dialog.findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->property("Tag").toString(), tag);
        // A property that was never set reads as an empty string too, so the comparison above
        // would pass for a control without any Tag. This line tells an empty tag from a missing
        // one.
        QVERIFY(control->property("Tag").isValid());
        QCOMPARE(control->geometry(), place);
        if (!text.isEmpty()) {
            QCOMPARE(control->property("text").toString(), text);
        }
    }

    // Every text is whole within its box at 96 dpi, in the fonts this system has.
    void texts_fit() {
        frmAbout dialog(nullptr);
        for (QLabel* control : dialog.findChildren<QLabel*>()) {
            const QRect box = control->contentsRect();
            // The label's own alignment and wrapping go into the measurement, so the rectangle is
            // placed and broken into lines much as the label draws it. Text that is too long gives
            // a rectangle reaching outside box.
            const int flags =
                int(control->alignment()) | (control->wordWrap() ? Qt::TextWordWrap : 0);
            const QRect needed =
                QFontMetrics(control->font()).boundingRect(box, flags, control->text());
            QVERIFY2(box.contains(needed), qPrintable(control->objectName()));
        }
        QPushButton* ok = ok_button(&dialog);
        // Keeps 8 pixels for the button's edges: with the width of 84 from controls_data the text
        // must stay under 76.
        QVERIFY(QFontMetrics(ok->font()).horizontalAdvance(ok->text()) < ok->width() - 8);
    }

    void text_colours_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<QColor>("designed"); // what the title and description are drawn in
        // Whether the scheme's own texts stand out 4.5:1: then every text of the dialog does.
        QTest::addColumn<bool>("own_legible");

        const QColor black(Qt::black);
        const QColor white(Qt::white);
        QTest::newRow("light, the style's own") << light_ << black << true;
        // Black on 50,50,50 stands out only about 1.6:1, while the scheme's own text reaches about
        // 11:1, so that text is the one expected.
        QTest::newRow("Fusion dark") << fusion_dark() << QColor(240, 240, 240) << true;
        QTest::newRow("qt6ct darker") << qt6ct_darker() << white << true;
        // Black on #808080 stands out 5.3:1, on #6E6E6E 4.1:1.
        QTest::newRow("mid-grey, black text")
            << scheme(light_, "#808080", "#000000", "#909090", "#000000") << black << true;
        // White on #6E6E6E comes to 1.05 / 0.206, about 5.1:1, against 4.1:1 for black, so the
        // scheme's colour is expected in place of the designed one.
        QTest::newRow("darker mid-grey, white text")
            << scheme(light_, "#6e6e6e", "#ffffff", "#5a5a5a", "#ffffff") << white << true;
        // The scheme's text (2.8:1) reads worse than the designed black (4.1:1).
        QTest::newRow("darker mid-grey, faint text")
            << scheme(light_, "#6e6e6e", "#c0c0c0", "#5a5a5a", "#ffffff") << black << false;
        QTest::newRow("high contrast, white on black")
            << scheme(light_, "#000000", "#ffffff", "#000000", "#ffffff") << white << true;
    }

    // Every text of the dialog stands out at least 4.5:1 from the background it is drawn on,
    // in the colours it is given and in the pixels painted; where black reads, the dialog is
    // exactly as designed.
    void text_colours() {
        QFETCH(QPalette, palette);
        QFETCH(QColor, designed);
        QFETCH(bool, own_legible);

        // Set before the dialog is built, so this test covers the colours chosen at the start;
        // follows_scheme_change covers later changes.
        QApplication::setPalette(palette);
        frmAbout dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        // A window that loses the focus is drawn from the inactive group, so the colours have to
        // hold in both.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const QColor background = dialog.palette().color(group, QPalette::Window);
            QCOMPARE(background, palette.color(group, QPalette::Window));
            for (QLabel* control : dialog.findChildren<QLabel*>()) {
                const QString name = control->objectName();
                const QColor text = control->palette().color(group, QPalette::WindowText);
                const bool designed_colour = name == "lblTitle" || name == "lblDescription";
                // Only the title and the description may depart from the scheme's window text; the
                // other labels must take it unchanged.
                QCOMPARE(text,
                         designed_colour ? designed : palette.color(group, QPalette::WindowText));
                if (own_legible) {
                    QVERIFY2(contrast(text, background) >= 4.5,
                             qPrintable(name + QStringLiteral(": ") +
                                        QString::number(contrast(text, background))));
                }
            }
            if (own_legible) {
                const QPalette& button = ok_button(&dialog)->palette();
                QVERIFY(contrast(button.color(group, QPalette::ButtonText),
                                 button.color(group, QPalette::Button)) >= 4.5);
            }
        }

        const QImage shot = dialog.grab().toImage();
        const QColor background = dialog.palette().color(QPalette::Window);
        for (QLabel* control : dialog.findChildren<QLabel*>()) {
            const QString name = control->objectName();
            const QRect box = control->geometry();
            // The corner of each label must show plain background. This confirms that the label
            // paints no ground of its own and that its geometry, relative to the dialog, fits the
            // grabbed picture.
            QCOMPARE(shot.pixelColor(box.topLeft()), background);
            const QColor painted = most_contrasting(shot, box, background);
            if (name == "lblTitle" || name == "lblDescription") {
                // A correct palette does not prove that it is used in painting, so the colour is
                // also read back from the pixels.
                QCOMPARE(painted, designed);
            } else if (own_legible) {
                QVERIFY2(contrast(painted, background) >= 4.5, qPrintable(name));
            }
        }

        // The same dialog with black forced in, as designed: the same pixels where black reads.
        force_designed_black(&dialog);
        // Tests both directions. Where black is expected, forcing it must change nothing; where
        // another colour is expected, it must change the picture, which also shows that the grab
        // reacts to the text colour.
        QCOMPARE(dialog.grab().toImage() == shot, designed == QColor(Qt::black));
    }

    void follows_scheme_change_data() {
        QTest::addColumn<bool>("application"); // the application's palette, else the dialog's

        QTest::newRow("the application's palette") << true;
        QTest::newRow("the dialog's palette") << false;
    }

    // A colour scheme changed while the dialog is open, and changed back.
    void follows_scheme_change() {
        QFETCH(bool, application);

        frmAbout dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The reference for the last step, taken before any change of palette.
        const QImage light = dialog.grab().toImage();
        // The two routes a change can take: through the application to every widget, or on this
        // dialog alone.
        const auto set = [&](const QPalette& palette) {
            if (application) {
                QApplication::setPalette(palette);
            } else {
                dialog.setPalette(palette);
            }
        };
        QLabel* title = label(&dialog, "lblTitle");
        QLabel* description = label(&dialog, "lblDescription");

        set(qt6ct_darker());
        // The change may arrive through the event loop, so this waits for the window colour. The
        // label colours are then compared at once and must have changed along with it.
        QTRY_COMPARE(dialog.palette().color(QPalette::Window), QColor(0x22, 0x20, 0x20));
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(description->palette().color(QPalette::WindowText), QColor(Qt::white));
        const QImage dark = dialog.grab().toImage();
        QCOMPARE(most_contrasting(dark, title->geometry(), QColor(0x22, 0x20, 0x20)),
                 QColor(Qt::white));

        set(fusion_dark());
        // Goes from one dark scheme straight to another. A title that merely switched between
        // black and white would pass the step before and fail here, where 240,240,240 is expected.
        QTRY_COMPARE(dialog.palette().color(QPalette::Window), QColor(50, 50, 50));
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(240, 240, 240));

        set(application ? light_ : QPalette());
        // For the dialog's own palette the way back is an empty QPalette: it sets no role, so the
        // dialog inherits the application's colours again, which that row has left alone.
        QTRY_COMPARE(dialog.palette().color(QPalette::Window), light_.color(QPalette::Window));
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(description->palette().color(QPalette::WindowText), QColor(Qt::black));
        // Compares every pixel, so a colour left over from either dark scheme in any control is
        // noticed.
        QCOMPARE(dialog.grab().toImage(), light);
    }

    void picture_shows_icon_on_grey() {
        frmAbout dialog(nullptr);
        PictureBox* box = picture_box(&dialog);
        QCOMPARE(pixels(box->picture().toImage()), program_picture());
        const QImage shot = box->grab().toImage();
        // Inside the 2-pixel border: the icon's transparent corner, then a black pixel of it.
        QCOMPARE(shot.pixelColor(2, 2), QColor(0xC0, 0xC0, 0xC0));
        // The grab includes the border, so pixel (4, 4) of the icon lies at (6, 6).
        QCOMPARE(shot.pixelColor(2 + 4, 2 + 4), QColor(Qt::black));
    }

    // Opened from the main window's menu, twice: each opening builds the dialog afresh, so a
    // picture dropped during the first is gone in the second.
    void opened_from_menu() {
        telvana::frmMain main;
        main.show();
        auto* about = main.findChild<QAction*>(QStringLiteral("mnuHelpAbout"));
        QVERIFY(about);

        // QPointer turns null when its object is destroyed, which makes it possible to ask after
        // the dialog later without touching freed memory.
        QPointer<QDialog> first;
        for (int opening = 1; opening <= 2; ++opening) {
            // The values are copied out while the dialog is open and compared after it has closed,
            // when its widgets may no longer be read.
            QStringList texts;
            QWidget* parent = nullptr;
            bool modal = false;
            bool focus_on_ok = false;
            QImage picture;
            bool dropped = false;
            const bool opened = telvana::test::with_modal(
                fixture_.guard(), [&] { about->trigger(); },
                [&](QDialog* dialog) {
                    texts << dialog->windowTitle() << label(dialog, "lblVersion")->text()
                          << label(dialog, "lblTitle")->text() << label(dialog, "Label1")->text();
                    parent = dialog->parentWidget();
                    modal = dialog->isModal();
                    focus_on_ok = dialog->focusWidget() == ok_button(dialog);
                    // Read before the drop below, so both openings are expected to show the
                    // program's own picture. In the second this proves that nothing of the first
                    // was kept.
                    picture = pixels(picture_box(dialog)->picture().toImage());
                    if (opening == 1) {
                        first = dialog;
                        QMimeData data;
                        data.setImageData(test_picture());
                        dropped = drag_and_drop(picture_box(dialog), data, Qt::CopyAction).dropped;
                    }
                    ok_button(dialog)->click();
                });
            QVERIFY(opened);
            QCOMPARE(texts, (QStringList{"ﾊﾞｰｼﾞｮﾝ情報 Telvana", "Version 1.4.0", "Telvana!",
                                         "'00-4-11 現在"}));
            QCOMPARE(parent, &main);
            QVERIFY(modal);
            QVERIFY(focus_on_ok);
            QCOMPARE(picture, program_picture());
            if (opening == 1) {
                QVERIFY(dropped);
            }
        }
        QVERIFY2(first.isNull(), "the dialog outlived its closing");
        // The main window itself is the one form still counted; closing expects 0 because its
        // owner is a plain QWidget.
        QCOMPARE(telvana::forms::count(), 1);
    }

    void closing_data() {
        QTest::addColumn<Close>("way");
        // How often OK must report a click. Esc counts as a press of OK like Enter does, and only
        // the close box leaves the button out.
        QTest::addColumn<int>("ok_presses");

        QTest::newRow("OK clicked") << Close::OkClicked << 1;
        QTest::newRow("Enter") << Close::Enter << 1;
        QTest::newRow("keypad Enter") << Close::KeypadEnter << 1;
        QTest::newRow("Enter with the focus on the picture") << Close::EnterOnPicture << 1;
        QTest::newRow("Esc") << Close::Esc << 1;
        QTest::newRow("Esc with the focus on the picture") << Close::EscOnPicture << 1;
        QTest::newRow("close box") << Close::CloseBox << 0;
    }

    void closing() {
        QFETCH(Close, way);
        QFETCH(int, ok_presses);

        QWidget owner;
        owner.show();
        // Stays at -1 when the driver does not run, so the comparison at the end cannot pass by
        // accident.
        int presses = -1;
        open_over(&owner, [&](frmAbout* dialog) {
            QPushButton* ok = ok_button(dialog);
            PictureBox* box = picture_box(dialog);
            // Has to exist before the key or click is sent, since a spy records only the signals
            // that come after it.
            QSignalSpy pressed(ok, &QPushButton::clicked);
            switch (way) {
            case Close::OkClicked:
                QTest::mouseClick(ok, Qt::LeftButton);
                break;
            case Close::Enter:
                QTest::keyClick(ok, Qt::Key_Return);
                break;
            case Close::KeypadEnter:
                // Qt has separate codes for the two keys: Key_Return for the main one and
                // Key_Enter, with the keypad modifier, for the one on the keypad.
                QTest::keyClick(ok, Qt::Key_Enter, Qt::KeypadModifier);
                break;
            case Close::EnterOnPicture:
                // The key event goes to the picture box first, so this row passes only if the box
                // lets the key through to the dialog.
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Return);
                break;
            case Close::Esc:
                QTest::keyClick(ok, Qt::Key_Escape);
                break;
            case Close::EscOnPicture:
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Escape);
                break;
            case Close::CloseBox:
                dialog->close();
                break;
            }
            // Read inside the driver, while the dialog and its button still exist.
            presses = int(pressed.count());
        });
        QCOMPARE(presses, ok_presses);
        QCOMPARE(telvana::forms::count(), 0);
    }

    // Focus moves between the button and the picture only; the labels take none.
    void tab_order() {
        QWidget owner;
        owner.show();
        QStringList visited;
        open_over(&owner, [&](frmAbout* dialog) {
            // The first entry is where the focus starts; each key then adds one. With two stops
            // the path is cmdOK, Tab to picIcon, Tab round to cmdOK, and Backtab round to picIcon.
            visited << dialog->focusWidget()->objectName();
            for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab}) {
                QTest::keyClick(dialog->focusWidget(), key);
                visited << dialog->focusWidget()->objectName();
            }
            ok_button(dialog)->click();
        });
        QCOMPARE(visited, (QStringList{"cmdOK", "picIcon", "cmdOK", "picIcon"}));
    }

    void version_data() {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("revision");
        QTest::addColumn<int>("build");
        QTest::addColumn<QString>("shown");

        QTest::newRow("the program's") << 1 << 4 << 0 << 0 << "Version 1.4.0";
        QTest::newRow("several digits") << 1 << 10 << 3 << 0 << "Version 1.10.3";
        QTest::newRow("zeros") << 0 << 0 << 0 << 0 << "Version 0.0.0";
        // 65535 is the most a 16-bit field can hold, so this row also shows that no part is cut or
        // turned negative.
        QTest::newRow("largest") << 65535 << 65535 << 65535 << 65535 << "Version 65535.65535.65535";
        QTest::newRow("the build number is not shown") << 2 << 0 << 1 << 99 << "Version 2.0.1";
    }

    void version() {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, revision);
        QFETCH(int, build);
        QFETCH(QString, shown);

        // The table holds plain ints, and braces do not allow a narrowing conversion, so each
        // number is cast explicitly.
        const telvana::ProgramVersion version{std::uint16_t(major), std::uint16_t(minor),
                                              std::uint16_t(revision), std::uint16_t(build)};
        QString text;
        QWidget owner;
        owner.show();
        open_over(
            &owner,
            [&](frmAbout* dialog) {
                text = label(dialog, "lblVersion")->text();
                ok_button(dialog)->click();
            },
            version);
        QCOMPARE(text, shown);
    }

    // Pins the numbers the program is built with. When they change, the text "Version 1.4.0"
    // expected in controls_data and opened_from_menu has to change with them; the rows of
    // version_data pass their own numbers and stay valid.
    void program_version_from_build() {
        const telvana::ProgramVersion version = telvana::program_version();
        QCOMPARE(int(version.major), 1);
        QCOMPARE(int(version.minor), 4);
        QCOMPARE(int(version.revision), 0);
        QCOMPARE(int(version.build), 0);
    }

    void drop_picture_data() {
        QTest::addColumn<QString>("source");
        // Kept as an int because that type needs no registration for the table; drop_picture turns
        // it back into drop actions.
        QTest::addColumn<int>("offered");

        const int copy_or_move = int(Qt::CopyAction | Qt::MoveAction);
        QTest::newRow("image data") << "image" << copy_or_move;
        QTest::newRow("PNG data") << "png data" << copy_or_move;
        QTest::newRow("BMP data") << "bmp data" << copy_or_move;
        QTest::newRow("PNG file") << "png file" << copy_or_move;
        QTest::newRow("BMP file") << "bmp file" << copy_or_move;
        QTest::newRow("PNG file offered as copy only") << "png file" << int(Qt::CopyAction);
        QTest::newRow("the first file that is a picture") << "text then png file" << copy_or_move;
    }

    // The picture replaces the icon and the box takes its size; what is dropped is copied,
    // never moved, so the other program keeps its file.
    void drop_picture() {
        QFETCH(QString, source);
        QFETCH(int, offered);

        const QImage picture = test_picture();
        // Deletes its files when it goes out of scope, so it has to live until the drop has been
        // handled.
        QTemporaryDir dir;
        QMimeData data;
        if (source == "image") {
            data.setImageData(picture);
        } else if (source == "png data") {
            data.setData(QStringLiteral("image/png"), encoded(picture, "PNG"));
        } else if (source == "bmp data") {
            data.setData(QStringLiteral("image/bmp"), encoded(picture, "BMP"));
        } else if (source == "png file") {
            data.setUrls({QUrl::fromLocalFile(
                write_file(dir, QStringLiteral("picture.png"), encoded(picture, "PNG")))});
        } else if (source == "bmp file") {
            data.setUrls({QUrl::fromLocalFile(
                write_file(dir, QStringLiteral("picture.bmp"), encoded(picture, "BMP")))});
        } else if (source == "text then png file") {
            data.setUrls(
                {QUrl::fromLocalFile(write_file(dir, QStringLiteral("notes.txt"), "Telvana!\n")),
                 QUrl::fromLocalFile(
                     write_file(dir, QStringLiteral("picture.png"), encoded(picture, "PNG")))});
        }

        frmAbout dialog(nullptr);
        PictureBox* box = picture_box(&dialog);
        const DropOutcome outcome = drag_and_drop(box, data, Qt::DropActions(offered));
        QVERIFY(outcome.entered);
        QVERIFY(outcome.dropped);
        // Expected even where a move was proposed: the box must change the action itself, since a
        // source that is told "move" may delete its file.
        QCOMPARE(outcome.action, Qt::CopyAction);
        // PNG and BMP both keep every pixel, so the comparison can be exact.
        QCOMPARE(pixels(box->picture().toImage()), pixels(picture));
        // Twice the 2-pixel border is added each way: 48 × 40 becomes 52 × 44.
        QCOMPARE(box->size(), picture.size() + QSize(4, 4));
        QCOMPARE(box->pos(), QPoint(16, 16));
    }

    void drop_refused_data() {
        QTest::addColumn<QString>("source");
        // Whether the box accepts the drag on entering. The rows with true have an intact picture
        // header and fail only when the whole picture is read; the others show no usable picture
        // from the start.
        QTest::addColumn<bool>("entered");

        QTest::newRow("plain text") << "text" << false;
        QTest::newRow("text file") << "text file" << false;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("missing file") << "missing file" << false;
        QTest::newRow("truncated PNG file") << "truncated file" << true;
        QTest::newRow("file of a huge declared size") << "huge file" << true;
        QTest::newRow("truncated PNG data") << "truncated data" << true;
        QTest::newRow("data of a huge declared size") << "huge data" << true;
        QTest::newRow("noise named as a PNG") << "noise file" << false;
        QTest::newRow("ZIP archive named as a GIF") << "zip file" << false;
        QTest::newRow("network address") << "http" << false;
        QTest::newRow("file address with a host") << "file with host" << false;
        QTest::newRow("picture offered as move only") << "move only" << false;
#ifdef Q_OS_UNIX
        // Opening a pipe for reading normally blocks until something opens it for writing, so a
        // box that tried to read it would freeze the test.
        QTest::newRow("named pipe") << "pipe" << false;
#endif
    }

    void drop_refused() {
        QFETCH(QString, source);
        QFETCH(bool, entered);

        const QByteArray png = encoded(test_picture(), "PNG");
        // A PNG starts with its signature and its size, so the first half still looks like a
        // picture on entering but lacks the rest of its pixels and its end.
        const QByteArray truncated = png.left(png.size() / 2);
        QTemporaryDir dir;
        QMimeData data;
        Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        const auto file = [&](const char* name, const QByteArray& bytes) {
            data.setUrls({QUrl::fromLocalFile(write_file(dir, QLatin1String(name), bytes))});
        };
        if (source == "text") {
            // Text that reads like a file name, but no address of a file.
            data.setText(QStringLiteral("picture.png"));
        } else if (source == "text file") {
            // The name says PNG and the contents are text, so the row fails if the box goes by the
            // extension.
            file("notes.png", "Telvana!\n");
        } else if (source == "folder") {
            QDir(dir.path()).mkdir(QStringLiteral("pictures.png"));
            data.setUrls({QUrl::fromLocalFile(dir.filePath(QStringLiteral("pictures.png")))});
        } else if (source == "missing file") {
            data.setUrls({QUrl::fromLocalFile(dir.filePath(QStringLiteral("gone.png")))});
        } else if (source == "truncated file") {
            file("half.png", truncated);
        } else if (source == "huge file") {
            // The header asks for 40000 * 40000 * 3 bytes, or 4.8 GB, and three bytes follow it.
            file("huge.ppm", huge_declared_size());
        } else if (source == "truncated data") {
            data.setData(QStringLiteral("image/png"), truncated);
        } else if (source == "huge data") {
            data.setData(QStringLiteral("image/x-portable-pixmap"), huge_declared_size());
        } else if (source == "noise file") {
            file("noise.png", noise(4096));
        } else if (source == "zip file") {
            // The length is needed because the signature contains zero bytes. The noise after it
            // fills the file out.
            file("picture.gif", QByteArray("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10) + noise(200));
        } else if (source == "http") {
            data.setUrls({QUrl(QStringLiteral("http://example.invalid/picture.png"))});
        } else if (source == "file with host") {
            // On this system //host/path names the local /host/path, so only the host keeps
            // the file from being read.
            const QString path = write_file(dir, QStringLiteral("picture.png"), png);
            // Searching from position 1 skips the leading slash and finds the end of the first
            // folder. For /tmp/x/picture.png it is 4, which makes "tmp" the host and
            // "/x/picture.png" the path.
            const qsizetype slash = path.indexOf(QLatin1Char('/'), 1);
            QUrl url;
            url.setScheme(QStringLiteral("file"));
            url.setHost(path.mid(1, slash - 1));
            url.setPath(path.mid(slash));
            data.setUrls({url});
        } else if (source == "move only") {
            file("picture.png", png);
            // The file is a whole picture, so the offered action is the only reason left to refuse
            // it.
            offered = Qt::MoveAction;
        } else if (source == "pipe") {
#ifdef Q_OS_UNIX
            const QString path = dir.filePath(QStringLiteral("pipe.png"));
            QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
            data.setUrls({QUrl::fromLocalFile(path)});
#endif
        }

        frmAbout dialog(nullptr);
        PictureBox* box = picture_box(&dialog);
        const QSize size = box->size();
        const DropOutcome outcome = drag_and_drop(box, data, offered);
        QCOMPARE(outcome.entered, entered);
        QVERIFY(!outcome.dropped);
        QCOMPARE(pixels(box->picture().toImage()), program_picture());
        // A refused drop must leave nothing half done: the icon and the size of the box are both
        // as before.
        QCOMPARE(box->size(), size);
    }

    // Pictures that would take far more memory than any picture box needs: refused before the
    // memory is taken, and the dialog goes on as before.
    void drop_refused_huge_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("rows"); // of data present; -1 all

        // 3.6 GB declared, and data for 16 of its rows.
        QTest::newRow("PNG file declaring 60000 × 60000") << "file" << 60000 << 60000 << 16;
        // 900 MB once decoded, from a file of 6 MB: complete, valid and black.
        QTest::newRow("PNG file of 30000 × 30000 zeros") << "file" << 30000 << 30000 << -1;
        QTest::newRow("PNG data of 30000 × 30000 zeros") << "data" << 30000 << 30000 << -1;
    }

    void drop_refused_huge() {
        QFETCH(QString, source);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, rows);

        // The same kind of file at a small size is a real picture.
        QImage small;
        // Makes sure that black_png writes files the PNG reader accepts. Without this, a mistake
        // in the generator would look like a refusal of the huge picture.
        QVERIFY(small.loadFromData(black_png(48, 40, rows < 0 ? -1 : 40), "PNG"));
        QCOMPARE(small.size(), QSize(48, 40));
        QCOMPARE(small.pixelColor(47, 39), QColor(Qt::black));

        const QByteArray png = black_png(quint32(width), quint32(height), rows);
        QTemporaryDir dir;
        QMimeData data;
        if (source == "file") {
            data.setUrls({QUrl::fromLocalFile(write_file(dir, QStringLiteral("huge.png"), png))});
        } else {
            data.setData(QStringLiteral("image/png"), png);
        }

        frmAbout dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        PictureBox* box = picture_box(&dialog);
        const QSize size = box->size();
        // A peak only grows, so it is read after the PNG is built and the dialog shown. What they
        // needed is already in it, and the difference belongs to the drag and drop.
        const long peak_before = peak_kib();
        const DropOutcome outcome = drag_and_drop(box, data, Qt::CopyAction);
        const long peak_after = peak_kib();
        QVERIFY(outcome.entered); // its header is a picture's
        QVERIFY(!outcome.dropped);
        QCOMPARE(pixels(box->picture().toImage()), program_picture());
        QCOMPARE(box->size(), size);
        // One byte for each pixel, so 30000 × 30000 is about 858 MiB. The conversion to double
        // comes before the product because 60000 * 60000 does not fit an int.
        const double declared_mib = double(width) * height / (1 << 20);
        const double taken_mib = double(peak_after - peak_before) / 1024;
        qInfo("peak memory grew by %.1f MiB for a picture of %.0f MiB", taken_mib, declared_mib);
        // A negative reading is not a usable figure, so the limit is then left unchecked while the
        // other checks still count.
        if (peak_before >= 0) {
            QVERIFY2(taken_mib < 256, qPrintable(QString::number(taken_mib)));
        }

        // Still responsive: the next picture is taken, and OK closes the dialog.
        QMimeData next;
        next.setData(QStringLiteral("image/png"), encoded(test_picture(), "PNG"));
        QVERIFY(drag_and_drop(box, next, Qt::CopyAction).dropped);
        QCOMPARE(pixels(box->picture().toImage()), pixels(test_picture()));
        QTest::mouseClick(ok_button(&dialog), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    }

    // A picture file that changes after the drag entered and before the drop: the drop reads
    // what is there then and refuses it.
    void drop_of_a_changed_file_data() {
        QTest::addColumn<QString>("change");

        QTest::newRow("deleted") << "deleted";
        QTest::newRow("replaced by text") << "text";
        QTest::newRow("replaced by a folder") << "folder";
        QTest::newRow("cut short") << "truncated";
#ifdef Q_OS_UNIX
        QTest::newRow("replaced by a named pipe") << "pipe";
#endif
    }

    void drop_of_a_changed_file() {
        QFETCH(QString, change);

        QTemporaryDir dir;
        const QByteArray png = encoded(test_picture(), "PNG");
        const QString path = write_file(dir, QStringLiteral("picture.png"), png);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});

        frmAbout dialog(nullptr);
        PictureBox* box = picture_box(&dialog);
        const QSize size = box->size();
        // The lambda runs after the enter event and before the drop, so the box sees a whole
        // picture first and the changed path second.
        const DropOutcome outcome = drag_and_drop(box, data, Qt::CopyAction, [&] {
            // Removed in every row, which is all that "deleted" needs. The folder and the pipe
            // could not be created while the name is taken.
            QVERIFY(QFile::remove(path));
            if (change == "text") {
                write_file(dir, QStringLiteral("picture.png"), "Telvana!\n");
            } else if (change == "folder") {
                QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("picture.png")));
            } else if (change == "truncated") {
                write_file(dir, QStringLiteral("picture.png"), png.left(png.size() / 2));
            } else if (change == "pipe") {
#ifdef Q_OS_UNIX
                QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
#endif
            }
        });
        // The file was still intact when the drag entered; without this check a box that refused
        // everything would pass.
        QVERIFY(outcome.entered);
        QVERIFY(!outcome.dropped);
        QCOMPARE(pixels(box->picture().toImage()), program_picture());
        QCOMPARE(box->size(), size);
    }
};

// The class is declared in a source file and not in a header, so the code moc generates for it is
// included below. Without that the class's meta-object would be missing when linking.
TELVANA_UI_TEST_MAIN(TestAbout)
#include "test_about.moc"
