/*
 * Turns the carriers' totals for a month into a flat list of boxes, strokes and labels, a pair of
 * bars for each carrier. MonthSizes works out the measures from the model and the picture's size,
 * and MonthLayout reads them while it appends the items, background first and bars last. The
 * readability checks build just a MonthSizes, so they judge by the same measures the drawing uses.
 * set_month_axis has to run after the totals are filled in and before lay_out_month, since bar
 * lengths are shares of yen_high.
 */
#include "chart/month.h"

#include "chart/model.h"
#include "chart/style.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace telvana::chart {

namespace {

const QColor kInk(0x20, 0x20, 0x20);
const QColor kGrid(0xDD, 0xDD, 0xDD);
const QColor kChosenBack(0xFF, 0xF4, 0xCC); // a pale yellow behind the chosen carrier

// How much wider than measured a text may come out in a viewer's font.
constexpr double kOtherFonts = 1.15;
// The thinnest bar that still reads as one, in pixels.
constexpr double kThinnestBar = 6;
// The narrowest room for the bars beside the figures, in pixels.
constexpr double kNarrowestBars = 60;

const char* const kChosenMark = "★おすすめ";

// The allowance is already in the result: a text measured at 100 pixels counts as 115. bold has to
// match the weight the label is drawn in.
double advance(const QString& text, double pixels, bool bold = false) {
    return QFontMetricsF(label_font(pixels, bold)).horizontalAdvance(text) * kOtherFonts;
}

// text cut to fit room pixels, an ellipsis in place of what is cut.
QString fitted(const QString& text, double pixels, double room, bool bold) {
    if (advance(text, pixels, bold) <= room) {
        return text;
    }
    QString cut = text;
    // The ellipsis is measured together with the rest of the text, so the result fits as a whole.
    // An empty cut ends the loop, so a room too narrow even for the ellipsis still gets it.
    while (!cut.isEmpty() && advance(cut + QStringLiteral("…"), pixels, bold) > room) {
        cut.chop(1);
    }
    return cut + QStringLiteral("…");
}

// The sizes of one picture: texts and bars follow the width, the groups share the height.
struct MonthSizes {
    double margin;
    double title_px;
    double text_px;
    double tick_px;
    double heading; // the title, the note and the legend
    double axis;    // the yen figures under the bars
    double name_line;
    double bar;       // each of a carrier's two bars
    double gap;       // between the bars of a carrier
    double inset = 0; // from the top of a carrier's room to its name
    double figures;   // the room kept right of the bars for their figures
    double bars_left;
    double bars_right;

    MonthSizes(const MonthChartModel& model, int width, int height) {
        // 960 pixels wide is scale 1. Texts shrink less than the rest: at 480 wide the margin is
        // 16 × 0.5 = 8, but text_px is 14 × 0.8 = 11.2.
        const double scale = std::clamp(width / 960.0, 0.5, 3.0);
        const double text_scale = std::max(scale, 0.8);
        margin = 16 * scale;
        title_px = 18 * text_scale;
        text_px = 14 * text_scale;
        tick_px = 13 * text_scale;
        const QFontMetricsF title(label_font(title_px, true));
        const QFontMetricsF text(label_font(text_px, false));
        // Adds up the steps MonthLayout::take makes from the title down to the legend. A spacing
        // changed there has to change here too, or the bars run into the legend.
        heading = title.ascent() + title.descent() + 4 + 2 * text.lineSpacing() + 2 +
                  text.descent() + 10 * scale;
        axis = QFontMetricsF(label_font(tick_px, false)).lineSpacing() + 4 * scale;
        name_line = text.lineSpacing();
        gap = 2 * scale;
        // The same height take() gives each carrier between its top and bottom. With a group of
        // 100, a line spacing of 20 and scale 1, (100 − 20 − 2 − 8) / 2 = 35 is capped at 1.5 × 20
        // = 30 for bar, and inset becomes (100 − 20 − 60 − 2) / 2 − 3 = 6.
        const double group = (height - 2 * margin - heading - axis) / kCarriers;
        // Bars no thicker than a line of text; what is left goes between the carriers.
        bar = std::min((group - name_line - gap - 8 * scale) / 2, 1.5 * text.lineSpacing());
        // The name and the bars in the middle of the carrier's room.
        inset = std::max(0.0, (group - name_line - 2 * bar - gap) / 2 - 3 * scale);
        // Each figure is measured in the weight it is drawn in, so the widest one still has its
        // room beside a bar that reaches bars_right.
        figures = 0;
        for (std::size_t comp = 0; comp < kCarriers; ++comp) {
            figures =
                std::max({figures, advance(model.plain_text[comp] + QStringLiteral("円"), tick_px),
                          advance(model.best_text[comp] + QStringLiteral("円"), tick_px,
                                  comp == model.chosen)});
        }
        figures += 6 * scale;
        bars_left = margin;
        bars_right = width - margin - figures;
    }

    // Height counts through bar, which is what the heading, axis and names leave over. Long names
    // do not count against a size, as fitted shortens them.
    bool readable() const {
        return bar >= kThinnestBar && bars_right - bars_left >= kNarrowestBars;
    }
};

// Serves one call of take(), which moves the drawing out. The model is held by reference and has
// to outlive the object.
class MonthLayout {
public:
    MonthLayout(const MonthChartModel& model, int width, int height)
        : model_(model), s_(model, width, height) {
        drawing_.width = width;
        drawing_.height = height;
        drawing_.clip = QRectF(0, 0, width, height);
        drawing_.title = model.title;
        drawing_.description = model.description;
    }

    Drawing take() {
        box(QRectF(0, 0, drawing_.width, drawing_.height), Qt::white);
        const double room = drawing_.width - 2 * s_.margin;
        const QFontMetricsF title(label_font(s_.title_px, true));
        const QFontMetricsF text(label_font(s_.text_px, false));
        double y = s_.margin + title.ascent();
        label(QPointF(s_.margin, y), Anchor::Start, s_.title_px,
              fitted(model_.title, s_.title_px, room, true), true);
        y += title.descent() + 4 + text.ascent();
        label(QPointF(s_.margin, y), Anchor::Start, s_.text_px,
              fitted(QString::fromUtf8(kTariffDate) + QStringLiteral("　月額料金は含みません"),
                     s_.text_px, room, false));
        y += text.lineSpacing() + 2;
        lay_out_legend(y, room);
        const double top = s_.margin + s_.heading;
        const double bottom = drawing_.height - s_.margin - s_.axis;
        const double group = (bottom - top) / kCarriers;
        // The choice's background under the grid, so that the grid shows through it.
        box(QRectF(s_.margin / 2, top + group * static_cast<double>(model_.chosen) + 1,
                   drawing_.width - s_.margin, group - 2),
            kChosenBack, kInk, 1.5);
        lay_out_axis(top, bottom);
        for (std::size_t comp = 0; comp < kCarriers; ++comp) {
            lay_out_carrier(comp, top + group * static_cast<double>(comp));
        }
        return std::move(drawing_);
    }

private:
    // Puts 0 at bars_left and yen_high at bars_right: with bars from 16 to 816 and yen_high 2000,
    // 500 yen lies at 16 + 0.25 × 800 = 216. yen_high must not be 0.
    double x_of(double yen) const {
        return s_.bars_left + yen / model_.yen_high * (s_.bars_right - s_.bars_left);
    }

    void box(const QRectF& rect, const QColor& fill, const QColor& edge = QColor(),
             double edge_width = 0) {
        drawing_.items.push_back(Box{rect, fill, edge, edge_width});
    }
    void label(QPointF at, Anchor anchor, double pixels, const QString& text, bool bold = false) {
        drawing_.items.push_back(Label{at, anchor, pixels, bold, kInk, text});
    }

    // A light bar (no plan of its own), a full one (best plans) and the mark of the choice.
    void lay_out_legend(double baseline, double room) {
        const QFontMetricsF text(label_font(s_.text_px, false));
        const double swatch = text.ascent() * 0.8;
        double x = s_.margin;
        const auto entry = [&](const QColor& fill, const QColor& edge, const QString& name) {
            box(QRectF(x, baseline - swatch, swatch * 1.6, swatch), fill, edge, 1);
            x += swatch * 1.6 + 4;
            label(QPointF(x, baseline), Anchor::Start, s_.text_px, name);
            x += advance(name, s_.text_px) + 10;
        };
        // The first carrier's colours stand for every pair: pale for the plain total, full for the
        // best plans, as lay_out_carrier fills them.
        entry(strip_fill(0), line_colour(0), QStringLiteral("プランなし"));
        entry(line_colour(0), line_colour(0), QStringLiteral("最安になるプラン"));
        if (x + advance(QString::fromUtf8(kChosenMark), s_.text_px, true) <= s_.margin + room) {
            label(QPointF(x, baseline), Anchor::Start, s_.text_px, QString::fromUtf8(kChosenMark),
                  true);
        }
    }

    // Grid lines at the yen figures, the figures under them.
    void lay_out_axis(double top, double bottom) {
        const QFontMetricsF tick(label_font(s_.tick_px, false));
        double last_end = -1e9;
        const double unit_left =
            drawing_.width - s_.margin / 2 - advance(QStringLiteral("円"), s_.tick_px);
        for (const double yen : model_.yen_ticks) {
            const double x = x_of(yen);
            drawing_.items.push_back(Stroke{
                {QPointF(x, top), QPointF(x, bottom)}, yen == 0 ? kInk : kGrid, 1, {}, false});
            // Fifteen significant digits hide the rounding of a computed tick: 0.30000000000000004
            // reads 0.3.
            const QString figure = QString::number(yen, 'g', 15);
            const double half = advance(figure, s_.tick_px) / 2;
            // A figure too close to the one before it or to the unit at the right is left out,
            // while its grid line stays. After a figure ending at 200, one with half = 20 centred
            // at 222 would start at 202 and is dropped; at 230 it starts at 210 and clears it.
            if (x - half > last_end + 4 && x + half <= unit_left - 4) {
                label(QPointF(x, bottom + tick.ascent() + 2), Anchor::Middle, s_.tick_px, figure);
                last_end = x + half;
            }
        }
        label(QPointF(drawing_.width - s_.margin / 2, bottom + tick.ascent() + 2), Anchor::End,
              s_.tick_px, QStringLiteral("円"));
    }

    void lay_out_carrier(std::size_t comp, double top) {
        const bool chosen = comp == model_.chosen;
        const QFontMetricsF text(label_font(s_.text_px, chosen));
        const QFontMetricsF tick(label_font(s_.tick_px, false));
        QString name = model_.names[comp];
        if (!model_.plans[comp].isEmpty()) {
            name += QStringLiteral("（") + model_.plans[comp] + QStringLiteral("）");
        }
        // The mark goes in front because fitted cuts from the end, so the plans are shortened
        // first.
        if (chosen) {
            name = QString::fromUtf8(kChosenMark) + QStringLiteral(" ") + name;
        }
        const double room = drawing_.width - 2 * s_.margin;
        const double baseline = top + s_.inset + 3 + text.ascent();
        label(QPointF(s_.margin, baseline), Anchor::Start, s_.text_px,
              fitted(name, s_.text_px, room, chosen), chosen);
        double y = top + s_.inset + 3 + s_.name_line;
        const auto bar = [&](double yen, const QString& figure, const QColor& fill, bool bold) {
            // A total below 0 gets a bar of no width, its figure standing at the zero line.
            const QRectF rect(s_.bars_left, y, std::max(0.0, x_of(yen) - s_.bars_left), s_.bar);
            box(rect, fill, line_colour(comp), 1);
            label(QPointF(rect.right() + 4, y + s_.bar / 2 + (tick.ascent() - tick.descent()) / 2),
                  Anchor::Start, s_.tick_px, figure + QStringLiteral("円"), bold);
            y += s_.bar + s_.gap;
        };
        bar(model_.plain[comp], model_.plain_text[comp], strip_fill(comp), false);
        bar(model_.best[comp], model_.best_text[comp], line_colour(comp), chosen);
    }

    const MonthChartModel& model_;
    const MonthSizes s_;
    Drawing drawing_;
};

} // namespace

// Rounds the largest total up to a whole number of spacings: with a spacing of 500, 1830 yen gives
// ceil(3.66) × 500 = 2000.
void set_month_axis(MonthChartModel& model) {
    double high = 0;
    for (std::size_t comp = 0; comp < kCarriers; ++comp) {
        high = std::max({high, model.plain[comp], model.best[comp]});
    }
    // Totals that are all 0, or an infinite one, get the axis of 10 yen, so x_of has a finite,
    // positive yen_high to divide by.
    if (!(high > 0) || !std::isfinite(high)) {
        high = 10;
    }
    const double spacing = tick_spacing(high, 4);
    model.yen_high = std::ceil(high / spacing) * spacing;
    model.yen_ticks = ticks_between(0, model.yen_high, spacing);
}

Drawing lay_out_month(const MonthChartModel& model, int width, int height) {
    return MonthLayout(model, width, height).take();
}

bool month_readable_at(const MonthChartModel& model, int width, int height) {
    return MonthSizes(model, width, height).readable();
}

QSize month_smallest_readable(const MonthChartModel& model, int width, int height,
                              int largest_side) {
    const double ratio = static_cast<double>(height) / width;
    // Grows from the width given, so the result is not narrower than asked. From 960 × 600 the
    // next sizes tried are 968 × 605 and 976 × 610. width has to be above 0, as the ratio divides
    // by it.
    for (int w = width; w <= largest_side; w += 8) {
        const int h = static_cast<int>(std::lround(w * ratio));
        if (h <= largest_side && month_readable_at(model, w, h)) {
            return QSize(w, h);
        }
    }
    return QSize();
}

} // namespace telvana::chart
