#include "cli/chart.h"
#include "cli/chart_drawing.h"

#include "platform/fonts.h"
#include "platform/numtext.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace telvana::cli {

namespace {

const QColor kInk(0x20, 0x20, 0x20);
const QColor kGrid(0xDD, 0xDD, 0xDD);

// How much wider than measured a text may come out in a viewer's font, where a text must not
// leave its box.
constexpr double kOtherFonts = 1.15;

struct LineStyle {
    QColor colour;
    std::vector<double> dashes;
};

const std::array<LineStyle, kCarriers>& line_styles() {
    static const std::array<LineStyle, kCarriers> styles = {{
        {QColor(0x00, 0x00, 0x00), {}},           // 21:1
        {QColor(0xAD, 0x73, 0x00), {5, 2.5}},     // orange, 4.0:1
        {QColor(0x3A, 0x8F, 0xC9), {1, 1.8}},     // sky blue, 3.5:1
        {QColor(0x00, 0x9E, 0x73), {6, 2, 1, 2}}, // bluish green, 3.4:1
        {QColor(0x00, 0x72, 0xB2), {10, 3}},      // blue, 5.2:1
        {QColor(0xB8, 0x54, 0x8E), {2.2, 1.2}},   // reddish purple, 4.5:1; short dashes
    }};                                           // that still show on 6-second steps
    return styles;
}

// A text's advance in its font.
double advance(const QString& text, double pixels, bool bold = false) {
    return QFontMetricsF(label_font(pixels, bold)).horizontalAdvance(text);
}

// Pieces of text put on as few lines of at most `room` pixels as they go (a piece wider than that
// has a line of its own); no line begins or ends in a space, which would show as a gap.
QStringList wrapped(const QStringList& pieces, double pixels, double room, bool bold = false) {
    QStringList lines;
    for (const QString& piece : pieces) {
        if (!lines.isEmpty() &&
            advance((lines.back() + piece).trimmed(), pixels, bold) * kOtherFonts <= room) {
            lines.back() += piece;
        } else {
            lines << piece;
        }
    }
    for (QString& line : lines) {
        line = line.trimmed();
    }
    return lines;
}

// A text cut after each separator, the separator kept: where a long text may go on a new line.
QStringList pieces_of(const QString& text, QChar separator) {
    QStringList pieces = text.split(separator);
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        pieces[i] += separator;
    }
    return pieces;
}

// The baseline that centres a text of this font on the height mid.
double centred_baseline(double mid, const QFontMetricsF& metrics) {
    return mid + (metrics.ascent() - metrics.descent()) / 2;
}

// A colour mixed with white: amount 0 white, 1 the colour.
QColor tint(const QColor& colour, double amount) {
    const auto mix = [amount](int c) {
        return static_cast<int>(std::lround(255 - (255 - c) * amount));
    };
    return QColor(mix(colour.red()), mix(colour.green()), mix(colour.blue()));
}

} // namespace

QFont label_font(double pixels, bool bold) {
    QFont font = pgothic_font(9, bold);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    QStringList families = font.families();
    families.prepend(QFontInfo(font).family());
    families.removeDuplicates();
    font.setFamilies(families);
    return font;
}

QString svg_font_families() {
    return QStringLiteral("IPAPGothic, 'IPA Pゴシック', 'Noto Sans CJK JP', 'Noto Sans JP', "
                          "'Source Han Sans JP', 'Hiragino Sans', 'Hiragino Kaku Gothic ProN', "
                          "'Yu Gothic', Meiryo, 'MS PGothic', sans-serif");
}

double tick_spacing(double span, int ticks) {
    const double raw = span / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
        if (factor * power >= raw) {
            return factor * power;
        }
    }
    return 10 * power;
}

std::vector<double> ticks_between(double low, double high, double spacing) {
    std::vector<double> ticks;
    const double first = std::ceil(low / spacing);
    for (double k = first; k * spacing <= high; ++k) {
        if (k + 1 == k || ticks.size() > 100) {
            return {};
        }
        ticks.push_back(k == 0 ? 0.0 : k * spacing);
    }
    return ticks;
}

QColor line_colour(std::size_t comp) { return line_styles()[comp].colour; }

std::vector<double> line_dashes(std::size_t comp) { return line_styles()[comp].dashes; }

namespace {

// comp's dash pattern in pixels for a line of line_width.
std::vector<double> dashes_in_pixels(std::size_t comp, double line_width) {
    std::vector<double> dashes = line_dashes(comp);
    for (double& dash : dashes) {
        dash *= line_width;
    }
    return dashes;
}

} // namespace

QColor strip_fill(std::size_t comp) { return tint(line_colour(comp), 0.32); }

Drawing lay_out(const ChartModel& model, int width, int height) {
    Drawing drawing;
    drawing.width = width;
    drawing.height = height;
    drawing.title = model.title + QStringLiteral("　") + model.plans;
    drawing.description = model.description;
    std::vector<DrawnItem>& items = drawing.items;

    const double scale = std::clamp(std::min(width / 960.0, height / 600.0), 0.5, 3.0);
    const double margin = 16 * scale;
    // Texts shrink less than the rest, so that they stay readable on small charts.
    const double text_scale = std::max(scale, 0.75);
    const double title_px = 20 * text_scale;
    const double text_px = 14 * text_scale;
    const double tick_px = 13 * text_scale;
    const QFontMetricsF title_metrics(label_font(title_px, true));
    const QFontMetricsF text_metrics(label_font(text_px, false));
    const QFontMetricsF tick_metrics(label_font(tick_px, false));
    const auto label = [&](QPointF at, Anchor anchor, double pixels, const QString& text,
                           bool bold = false, QColor colour = kInk) {
        items.push_back(Label{at, anchor, pixels, bold, colour, text});
    };
    const auto line = [&](QPointF a, QPointF b, QColor colour, double line_width,
                          std::vector<double> dashes = {}) {
        items.push_back(Stroke{{a, b}, colour, line_width, std::move(dashes), false});
    };

    items.push_back(Box{QRectF(0, 0, width, height), Qt::white, QColor(), 0});

    // Title, then the plans and the tariff's date, wrapped between plans when long.
    const double room = width - 2 * margin;
    double y = margin + title_metrics.ascent();
    for (const QString& text :
         wrapped(pieces_of(model.title, QChar(0x3000)), title_px, room, true)) { // at the spaces
        label(QPointF(margin, y), Anchor::Start, title_px, text, true);
        y += title_metrics.lineSpacing();
    }
    y += 4 * scale - title_metrics.lineSpacing() + title_metrics.descent() + text_metrics.ascent();
    const QStringList plans = pieces_of(model.plans, QChar(0x3001))
                              << QStringLiteral("　（%1）").arg(QString::fromUtf8(kTariffDate));
    for (const QString& text : wrapped(plans, text_px, room)) {
        label(QPointF(margin, y), Anchor::Start, text_px, text);
        y += text_metrics.lineSpacing();
    }
    const double texts_bottom = y - text_metrics.lineSpacing() + text_metrics.descent();

    // The legend: one entry per line drawn, naming every carrier it stands for.
    const double line_width = 2.6 * scale;
    const double sample = 42 * scale;
    std::vector<std::size_t> entries;
    double names_width = 0;
    for (std::size_t comp = 0; comp < model.names.size(); ++comp) {
        if (model.same_as[comp] == comp) {
            entries.push_back(comp);
            names_width = std::max(names_width, advance(group_name(model, comp), text_px));
        }
    }
    // Room for a viewer's wider font (Noto Sans CJK runs about a tenth wider than IPAPGothic).
    names_width *= kOtherFonts;
    const double legend_width = names_width + sample + 8 * scale + 20 * scale;
    const double row = text_metrics.height() * 1.5;
    // Beside the plot, or below it in columns when it would take too much of a narrow chart.
    const bool legend_below = legend_width > 0.4 * room;
    const int legend_columns =
        legend_below ? std::clamp(static_cast<int>(room / legend_width), 1, 3) : 1;
    const int per_column = (static_cast<int>(entries.size()) + legend_columns - 1) / legend_columns;
    // An entry wider than the chart has its names on several lines.
    const double name_room = std::min(room - sample - 28 * scale, names_width);
    std::vector<QStringList> entry_lines;
    std::vector<int> column_lines(static_cast<std::size_t>(legend_columns), 0);
    for (std::size_t e = 0; e < entries.size(); ++e) {
        entry_lines.push_back(
            wrapped(pieces_of(group_name(model, entries[e]), QChar(0x30FB)), text_px, name_room));
        column_lines[e / static_cast<std::size_t>(per_column)] +=
            static_cast<int>(entry_lines.back().size());
    }
    const int legend_rows = *std::max_element(column_lines.begin(), column_lines.end());
    const QSizeF legend_size(std::min(room, legend_width * legend_columns),
                             row * legend_rows + 8 * scale);

    const QString yen_label = QStringLiteral("料金（円）");
    const QString minute_label = QStringLiteral("利用時間（分）");
    const QString strip_label = QStringLiteral("最安");
    double tick_width = advance(strip_label, text_px);
    for (const double yen : model.yen_ticks) {
        tick_width =
            std::max(tick_width, tick_metrics.horizontalAdvance(write_number(yen, model.locale)));
    }
    const double strip_height = text_metrics.height() * 1.4;
    // The lowest yen figure, centred on the plot's bottom, stays clear of the strip's 最安; the
    // highest, on its top, of 料金（円） above it.
    const double strip_gap = std::max(
        6 * scale, (tick_metrics.height() - strip_height + text_metrics.height()) / 2 + 2 * scale);
    const double yen_label_gap = tick_metrics.height() / 2 + 2 * scale;
    const double top = texts_bottom + 8 * scale + text_metrics.height() + yen_label_gap;
    const double left = margin + tick_width + 8 * scale;
    const double right = width - margin - (legend_below ? 0 : legend_width + 12 * scale);
    const double bottom = height - margin - (legend_below ? legend_size.height() + 12 * scale : 0) -
                          text_metrics.height() - tick_metrics.height() - 14 * scale - strip_gap -
                          strip_height;
    const QRectF plot(QPointF(left, top),
                      QPointF(std::max(left + 1, right), std::max(top + 1, bottom)));
    drawing.clip = plot.adjusted(-line_width, -line_width, line_width, line_width);
    const QRectF strip(plot.left(), plot.bottom() + strip_gap, plot.width(), strip_height);

    const auto x_of = [&](double minutes) {
        return plot.left() + (minutes - model.from) / (model.to - model.from) * plot.width();
    };
    const auto y_of = [&](double yen) {
        return plot.bottom() -
               (yen - model.yen_low) / (model.yen_high - model.yen_low) * plot.height();
    };

    // Grid, ticks and their figures.
    for (const double yen : model.yen_ticks) {
        const double at = y_of(yen);
        line(QPointF(plot.left(), at), QPointF(plot.right(), at), kGrid, 1 * scale);
        label(QPointF(left - 8 * scale, centred_baseline(at, tick_metrics)), Anchor::End, tick_px,
              write_number(yen, model.locale));
    }
    // As many minute ticks as their figures leave room for, ten at most.
    std::vector<double> minute_ticks;
    for (int intervals = 10; intervals >= 1; --intervals) {
        minute_ticks =
            ticks_between(model.from, model.to, tick_spacing(model.to - model.from, intervals));
        double widest = 0;
        for (const double minutes : minute_ticks) {
            widest = std::max(widest,
                              tick_metrics.horizontalAdvance(write_number(minutes, model.locale)));
        }
        if ((widest + 12 * text_scale) * static_cast<double>(minute_ticks.size()) <= plot.width()) {
            break;
        }
    }
    for (const double minutes : minute_ticks) {
        const double x = x_of(minutes);
        line(QPointF(x, plot.top()), QPointF(x, plot.bottom()), kGrid, 1 * scale);
        line(QPointF(x, strip.bottom()), QPointF(x, strip.bottom() + 4 * scale), kInk, 1.2 * scale);
        label(QPointF(x, strip.bottom() + 5 * scale + tick_metrics.ascent()), Anchor::Middle,
              tick_px, write_number(minutes, model.locale));
    }
    line(plot.bottomLeft(), plot.bottomRight(), kInk, 1.2 * scale);
    line(plot.bottomLeft(), plot.topLeft(), kInk, 1.2 * scale);
    label(QPointF(margin, plot.top() - yen_label_gap - text_metrics.descent()), Anchor::Start,
          text_px, yen_label);
    label(QPointF(plot.center().x(),
                  strip.bottom() + tick_metrics.height() + 8 * scale + text_metrics.ascent()),
          Anchor::Middle, text_px, minute_label);

    // The step lines, each drawn once, the later carriers over the earlier ones.
    for (const std::size_t comp : entries) {
        const std::vector<Step>& steps = model.lines[comp];
        Stroke stroke{{}, line_colour(comp), line_width, dashes_in_pixels(comp, line_width), true};
        stroke.points.emplace_back(x_of(steps.front().from), y_of(steps.front().charge));
        for (std::size_t i = 1; i < steps.size(); ++i) {
            const double x = x_of(steps[i].from);
            stroke.points.emplace_back(x, y_of(steps[i - 1].charge));
            stroke.points.emplace_back(x, y_of(steps[i].charge));
        }
        stroke.points.emplace_back(x_of(model.to), y_of(steps.back().charge));
        items.push_back(std::move(stroke));
    }

    // The cheapest carriers along the call-length axis: each interval in the tint of its
    // carrier's colour with the carrier's line along its top, ties one above the other, and the
    // name where it fits.
    label(QPointF(left - 8 * scale, centred_baseline(strip.center().y(), text_metrics)),
          Anchor::End, text_px, strip_label);
    items.push_back(Box{strip, QColor(0xF4, 0xF4, 0xF4), QColor(), 0});
    for (std::size_t i = 0; i < model.cheapest.size(); ++i) {
        const CheapestInterval& interval = model.cheapest[i];
        const double x0 = x_of(interval.first);
        const double x1 =
            i + 1 < model.cheapest.size() ? x_of(model.cheapest[i + 1].first) : x_of(model.to);
        const std::vector<std::size_t> cheapest = cheapest_lines(model, interval.carriers);
        const double band = strip.height() / static_cast<double>(cheapest.size());
        for (std::size_t k = 0; k < cheapest.size(); ++k) {
            const std::size_t comp = cheapest[k];
            const QRectF piece(x0, strip.top() + band * static_cast<double>(k), x1 - x0, band);
            items.push_back(Box{piece, strip_fill(comp), QColor(), 0});
            // The pattern thicker than the plot's lines, so that the two blues are told apart.
            const double edge_width = 1.6 * line_width;
            const double edge = piece.top() + edge_width / 2;
            line(QPointF(x0, edge), QPointF(x1, edge), line_colour(comp), edge_width,
                 dashes_in_pixels(comp, line_width));
            const double pixels = std::min(text_px, band * 0.62);
            const QString name = cheapest.size() == 1 ? group_name(model, comp) : model.names[comp];
            const auto fits = [&](const QString& text) {
                return advance(text, pixels) * kOtherFonts + 6 * scale <= x1 - x0;
            };
            const QString shown = fits(name)                ? name
                                  : fits(model.names[comp]) ? model.names[comp]
                                                            : QString();
            if (!shown.isEmpty()) {
                const QFontMetricsF metrics(label_font(pixels, false));
                label(QPointF((x0 + x1) / 2,
                              centred_baseline((piece.top() + edge_width + piece.bottom()) / 2,
                                               metrics)),
                      Anchor::Middle, pixels, shown);
            }
        }
    }
    line(strip.topLeft(), strip.bottomLeft(), kInk, 1 * scale);
    line(strip.topRight(), strip.bottomRight(), kInk, 1 * scale);

    // The legend: a sample of each line drawn and the carriers it stands for.
    const QRectF legend(legend_below ? QPointF(margin, height - margin - legend_size.height())
                                     : QPointF(plot.right() + 12 * scale, plot.top()),
                        legend_size);
    items.push_back(Box{legend, Qt::white, QColor(0xBB, 0xBB, 0xBB), 1 * scale});
    int place = 0; // the row in its column
    for (std::size_t e = 0; e < entries.size(); ++e) {
        const std::size_t comp = entries[e];
        const int column = static_cast<int>(e) / per_column;
        if (static_cast<int>(e) % per_column == 0) {
            place = 0;
        }
        const auto mid = [&] { return legend.top() + 4 * scale + row * (place + 0.5); };
        const double x = legend.left() + 8 * scale + legend_width * column;
        line(QPointF(x, mid()), QPointF(x + sample, mid()), line_colour(comp), line_width,
             dashes_in_pixels(comp, line_width));
        for (const QString& text : entry_lines[e]) {
            label(QPointF(x + sample + 8 * scale, centred_baseline(mid(), text_metrics)),
                  Anchor::Start, text_px, text);
            ++place;
        }
    }
    return drawing;
}

} // namespace telvana::cli
