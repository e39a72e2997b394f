/*
 * Paints a drawing into a bitmap in memory and hands that over to become PNG bytes. png_bytes goes
 * through the items in order, so later ones cover earlier ones, and PaintItem picks the painting
 * routine by the item's type. The items share one painter, so each overload sets the pen, brush or
 * font it uses.
 */
#include "chart/png.h"

#include "chart/style.h"
#include "platform/png_file.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace telvana::chart {

namespace {

struct PaintItem {
    QPainter& painter;
    const Drawing& drawing;

    void operator()(const Box& box) const {
        painter.setPen(box.edge_width > 0 ? QPen(box.edge, box.edge_width) : QPen(Qt::NoPen));
        painter.setBrush(box.fill.isValid() ? QBrush(box.fill) : QBrush(Qt::NoBrush));
        painter.drawRect(box.rect);
    }

    void operator()(const Stroke& stroke) const {
        if (stroke.points.empty()) {
            return;
        }
        QPen pen(stroke.colour, stroke.width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        if (!stroke.dashes.empty()) {
            QVector<qreal> pattern; // Qt's dashes are in pen widths
            for (const double dash : stroke.dashes) {
                pattern.push_back(dash / stroke.width);
            }
            pen.setDashPattern(pattern);
        }
        // One path for the whole line lets corners be mitred and dashes run on from one segment to
        // the next.
        QPainterPath path(stroke.points.front());
        for (std::size_t i = 1; i < stroke.points.size(); ++i) {
            path.lineTo(stroke.points[i]);
        }
        // The clip would otherwise stay on the painter and cut off the items after this one.
        painter.save();
        if (stroke.clipped) {
            painter.setClipRect(drawing.clip);
        }
        painter.strokePath(path, pen);
        painter.restore();
    }

    void operator()(const Label& label) const {
        const QFont font = label_font(label.pixels, label.bold);
        const double width = QFontMetricsF(font).horizontalAdvance(label.text);
        // drawText starts at the left end of the baseline, so the other anchors shift by the
        // measured width: a text 40 wide centred at 100 starts at 80.
        const double x = label.anchor == Anchor::Start    ? label.at.x()
                         : label.anchor == Anchor::Middle ? label.at.x() - width / 2
                                                          : label.at.x() - width;
        painter.setFont(font);
        painter.setPen(label.colour);
        painter.drawText(QPointF(x, label.at.y()), label.text);
    }
};

} // namespace

QByteArray png_bytes(const Drawing& drawing) {
    // The image is null for a side below 1 or when memory runs out. Its pixels start
    // uninitialised, so the items have to cover the whole picture.
    QImage image(drawing.width, drawing.height, QImage::Format_RGB32);
    if (image.isNull()) {
        return {};
    }
    image.setDotsPerMeterX(3780); // 96 dpi
    image.setDotsPerMeterY(3780);
    image.setText(QStringLiteral("Title"), drawing.title);
    image.setText(QStringLiteral("Description"), drawing.description);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    for (const DrawnItem& item : drawing.items) {
        std::visit(PaintItem{painter, drawing}, item);
    }
    // The painter has to let go of the image before its pixels are encoded.
    painter.end();
    return png_file_bytes(image);
}

} // namespace telvana::chart
