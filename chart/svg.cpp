/*
 * Writes a drawing as SVG markup through QXmlStreamWriter. svg_bytes puts out the root, the title
 * and description, the clip rectangle and then one group, in which WriteItem turns each item into
 * a rect, path or text element in drawing order. Attributes attach to the element started last, so
 * they must be written before anything else follows it. The items' coordinates pass through
 * number(), which also settles what counts as having no size.
 */
#include "chart/svg.h"

#include "chart/style.h"

#include <QBuffer>
#include <QStringList>
#include <QXmlStreamWriter>

#include <cmath>

namespace telvana::chart {

namespace {

// A coordinate or length in pixels to a hundredth, without trailing zeros.
QString number(double value) {
    // Two decimals are always written, so the loop stops at the point at the latest: 100.00
    // becomes 100. and then 100, while 12.50 becomes 12.5.
    QString text = QString::number(std::round(value * 100) / 100, 'f', 2);
    while (text.endsWith(QLatin1Char('0'))) {
        text.chop(1);
    }
    if (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    // A value such as -0.001 rounds to negative zero.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString colour(const QColor& c) { return c.name(QColor::HexRgb); }

// Shared by the clipPath definition and the strokes that refer to it; the two must agree.
const QString kClipId = QStringLiteral("plot");

struct WriteItem {
    QXmlStreamWriter& xml;

    // What rounds to no size is left out: viewers show nothing of it, LibreOffice a dot.
    void operator()(const Box& box) const {
        if (number(box.rect.width()) == QLatin1String("0") ||
            number(box.rect.height()) == QLatin1String("0")) {
            return;
        }
        xml.writeEmptyElement(QStringLiteral("rect"));
        xml.writeAttribute(QStringLiteral("x"), number(box.rect.x()));
        xml.writeAttribute(QStringLiteral("y"), number(box.rect.y()));
        xml.writeAttribute(QStringLiteral("width"), number(box.rect.width()));
        xml.writeAttribute(QStringLiteral("height"), number(box.rect.height()));
        // The word none has to be spelled out, as the rect would otherwise inherit the group's
        // fill.
        xml.writeAttribute(QStringLiteral("fill"),
                           box.fill.isValid() ? colour(box.fill) : QStringLiteral("none"));
        if (box.edge_width > 0) {
            xml.writeAttribute(QStringLiteral("stroke"), colour(box.edge));
            xml.writeAttribute(QStringLiteral("stroke-width"), number(box.edge_width));
        }
    }

    void operator()(const Stroke& stroke) const {
        QStringList points;
        for (const QPointF& point : stroke.points) {
            points << number(point.x()) + QLatin1Char(' ') + number(point.y());
        }
        // Compares the rounded texts, so a line shorter than the rounding is dropped too. With no
        // points, value(0) is an empty string found zero times, and 0 == 0 returns as well.
        if (points.size() == points.count(points.value(0))) {
            return; // no length
        }
        const QString path = QLatin1Char('M') + points.join(QStringLiteral(" L"));
        xml.writeEmptyElement(QStringLiteral("path"));
        xml.writeAttribute(QStringLiteral("d"), path);
        // Without this the area under the line would be filled with the group's text colour.
        xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
        xml.writeAttribute(QStringLiteral("stroke"), colour(stroke.colour));
        xml.writeAttribute(QStringLiteral("stroke-width"), number(stroke.width));
        xml.writeAttribute(QStringLiteral("stroke-linejoin"), QStringLiteral("miter"));
        if (!stroke.dashes.empty()) {
            QStringList dashes;
            // Unlike QPen's pattern, stroke-dasharray is in user units, here pixels, so the
            // lengths go out undivided.
            for (const double dash : stroke.dashes) {
                dashes << number(dash);
            }
            xml.writeAttribute(QStringLiteral("stroke-dasharray"), dashes.join(QLatin1Char(' ')));
        }
        if (stroke.clipped) {
            xml.writeAttribute(QStringLiteral("clip-path"),
                               QStringLiteral("url(#%1)").arg(kClipId));
        }
    }

    void operator()(const Label& label) const {
        xml.writeStartElement(QStringLiteral("text"));
        xml.writeAttribute(QStringLiteral("x"), number(label.at.x()));
        xml.writeAttribute(QStringLiteral("y"), number(label.at.y()));
        xml.writeAttribute(QStringLiteral("font-size"), number(label.pixels));
        // SVG anchors text at its start by default, so that case needs no attribute.
        if (label.anchor != Anchor::Start) {
            xml.writeAttribute(QStringLiteral("text-anchor"), label.anchor == Anchor::Middle
                                                                  ? QStringLiteral("middle")
                                                                  : QStringLiteral("end"));
        }
        if (label.bold) {
            xml.writeAttribute(QStringLiteral("font-weight"), QStringLiteral("bold"));
        }
        // Escapes markup characters, so a label may hold an ampersand.
        xml.writeCharacters(label.text);
        xml.writeEndElement();
    }
};

} // namespace

// The same items as the PNG painter draws; the fonts, the language and the text colour are said
// once, on the group that holds them.
QByteArray svg_bytes(const Drawing& drawing) {
    QByteArray bytes;
    // The buffer writes into bytes, which therefore has to outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("svg"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("width"), QString::number(drawing.width));
    xml.writeAttribute(QStringLiteral("height"), QString::number(drawing.height));
    xml.writeAttribute(QStringLiteral("viewBox"),
                       QStringLiteral("0 0 %1 %2").arg(drawing.width).arg(drawing.height));
    xml.writeAttribute(QStringLiteral("xml:lang"), QStringLiteral("ja"));
    xml.writeTextElement(QStringLiteral("title"), drawing.title);
    xml.writeTextElement(QStringLiteral("desc"), drawing.description);

    xml.writeStartElement(QStringLiteral("defs"));
    xml.writeStartElement(QStringLiteral("clipPath"));
    xml.writeAttribute(QStringLiteral("id"), kClipId);
    // The clip box is written as an ordinary rect: edge width 0 leaves the black unused. If it
    // rounds to no size, the clipPath stays empty and hides the clipped strokes altogether.
    WriteItem{xml}(Box{drawing.clip, Qt::black, QColor(), 0});
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("g"));
    xml.writeAttribute(QStringLiteral("font-family"), svg_font_families());
    xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("#202020"));
    for (const DrawnItem& item : drawing.items) {
        std::visit(WriteItem{xml}, item);
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    // A failed write gives no bytes rather than a cut-off picture.
    if (xml.hasError()) {
        return {};
    }
    return bytes;
}

} // namespace telvana::chart
