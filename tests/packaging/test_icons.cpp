// The icons rendered for the desktop's icon theme: every size there, square, and made of the
// program's own pixels only (no smoothing, no half-transparent edges). Where the size is a whole
// multiple of 32, each source pixel becomes one uniform block.

#include <QColor>
#include <QImage>
#include <QSet>
#include <QString>
#include <QTest>

namespace {

QString icon_path(int size) {
    return QStringLiteral("%1/%2x%2/%3.png")
        .arg(QString::fromUtf8(TELVANA_ICON_DIR))
        .arg(size)
        .arg(QString::fromUtf8(TELVANA_APP_ID));
}

QImage argb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

// Transparent pixels count as one colour whatever their colour channels hold.
QRgb normalised(QRgb pixel) { return qAlpha(pixel) == 0 ? 0 : pixel; }

} // namespace

class IconTest : public QObject {
    Q_OBJECT

private:
    QImage source;

private slots:
    void initTestCase() {
        source = argb(QImage(QString::fromUtf8(TELVANA_ICON_SOURCE)));
        QVERIFY2(!source.isNull(), TELVANA_ICON_SOURCE);
        QCOMPARE(source.size(), QSize(32, 32));
    }

    void rendered_size_data() {
        QTest::addColumn<int>("size");
        const QStringList sizes = QString::fromUtf8(TELVANA_ICON_SIZES).split(QLatin1Char(','));
        QVERIFY(sizes.size() >= 2);
        for (const QString& text : sizes) {
            QTest::newRow(qPrintable(text)) << text.toInt();
        }
    }

    void rendered_size() {
        QFETCH(int, size);
        const QImage icon = argb(QImage(icon_path(size)));
        QVERIFY2(!icon.isNull(), qPrintable(icon_path(size)));
        QCOMPARE(icon.size(), QSize(size, size));

        QSet<QRgb> palette;
        for (int y = 0; y < source.height(); ++y) {
            for (int x = 0; x < source.width(); ++x) {
                palette.insert(normalised(source.pixel(x, y)));
            }
        }
        const bool whole_multiple = size % 32 == 0;
        const int scale = size / 32;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb pixel = normalised(icon.pixel(x, y));
                const QString where = QStringLiteral("pixel %1,%2").arg(x).arg(y);
                QVERIFY2(palette.contains(pixel),
                         qPrintable(where + QStringLiteral(" is blended")));
                if (whole_multiple) {
                    QVERIFY2(pixel == normalised(source.pixel(x / scale, y / scale)),
                             qPrintable(where + QStringLiteral(" is not its source pixel")));
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(IconTest)
#include "test_icons.moc"
