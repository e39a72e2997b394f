#include "cli/chart.h"

#include "cli/cli_text.h"
#include "cli/range.h"

#include "engine/names.h"
#include "engine/plan.h"
#include "platform/numtext.h"
#include "ui/fonts.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QStringList>
#if TELVANA_SVG_CHARTS
#include <QSvgGenerator>
#endif

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

namespace telvana::cli {

namespace {

// Beyond this many minutes either way half-second probes and the steps' positions would no longer
// be exact doubles of their own.
constexpr double kChartMinutesMax = 1e12;

constexpr std::size_t kLines = std::tuple_size_v<Charge>; // one line a carrier

Error usage(const std::string& message) { return Error{kExitUsage, message}; }

// ---- the steps --------------------------------------------------------------------------------

// The charges of request's bands and plans at a call length; remembers an overflow.
class Charges {
public:
    explicit Charges(const Request& request) : request_(request) {}

    Charge at(double minutes) {
        const std::optional<Charge> charge =
            calculate(minutes, request_.u_far, request_.u_zone, request_.plans);
        if (!charge) {
            overflow_ = true;
            return Charge{};
        }
        return *charge;
    }

    bool overflow() const { return overflow_; }

private:
    const Request& request_;
    bool overflow_ = false;
};

// The call lengths where the charges are looked at: the range's own points and the middle of
// every whole second between FROM and TO, then TO itself, ascending.
std::vector<double> probes(const Range& range) {
    std::vector<double> points;
    points.reserve(range.count + static_cast<std::size_t>((range.to - range.from) * 60) + 2);
    for (std::size_t i = 0; i < range.count; ++i) {
        points.push_back(range_point(range, i));
    }
    for (double second = std::floor(range.from * 60) + 0.5;; second += 1) {
        const double minutes = second / 60;
        if (minutes >= range.to) {
            break;
        }
        if (minutes > range.from) {
            points.push_back(minutes);
        }
    }
    points.push_back(range.to);
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

// The step lines. Every unit length is a whole number of seconds, so a charge changes only just
// past whole seconds (a unit starts a hair after the last one is used up: the margins of eight and
// nine nines), and apart from 東京電話's lower price past 90 or 120 seconds a charge never falls
// as the call grows longer; the set of call lengths with one charge is therefore one interval.
// The charges are looked at at the probes above; between two probes where a carrier's charge
// differs, bisection on doubles finds the first double at which the charge is no longer the one
// before, and from there the search goes on until it reaches the later probe's charge. A step is
// thus exactly where the engine's charge changes, however coarse STEP is; STEP only adds probes.
void find_steps(const Range& range, Charges& charges, ChartModel& model) {
    Charge current = charges.at(range.from);
    std::array<double, kLines> low{}; // the last call length known to have `current`
    for (std::size_t comp = 0; comp < kLines; ++comp) {
        model.lines[comp] = {Step{range.from, current[comp]}};
        low[comp] = range.from;
    }
    for (const double probe : probes(range)) {
        if (probe <= range.from) {
            continue;
        }
        const Charge there = charges.at(probe);
        for (std::size_t comp = 0; comp < kLines; ++comp) {
            while (current[comp] != there[comp] && !charges.overflow()) {
                double lo = low[comp];
                double hi = probe;
                for (;;) {
                    const double mid = lo + (hi - lo) / 2;
                    if (mid <= lo || mid >= hi) {
                        break; // hi is the double just above lo
                    }
                    (charges.at(mid)[comp] == current[comp] ? lo : hi) = mid;
                }
                current[comp] = charges.at(hi)[comp];
                model.lines[comp].push_back(Step{hi, current[comp]});
                low[comp] = hi;
            }
            low[comp] = probe;
        }
    }
}

// ---- axes and texts ---------------------------------------------------------------------------

// A tick spacing of 1, 2, 2.5 or 5 times a power of ten giving about `ticks` intervals.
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

// The multiples of spacing from low to high; none where they are too close to tell apart (a span
// of a fraction of a minute a billion minutes out).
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

QString plan_names(const PlanRecord& plans) {
    QStringList names;
    for (int slot = 0; slot < kPlanSlots; ++slot) {
        const double code = plans[static_cast<std::size_t>(slot)];
        if (code == 0) {
            continue;
        }
        QString name =
            QString::fromStdString(std::to_string(slot) + "=" + detail::shortest_text(code));
        const char* found = nullptr;
        int slots_named = 0;
        for (const PlanEntry& entry : plan_catalog) {
            if (entry.slot == slot && entry.code == code) {
                found = entry.name;
            }
        }
        for (const PlanEntry& entry : plan_catalog) {
            slots_named += found != nullptr && QByteArray(entry.name) == found;
        }
        if (found != nullptr) {
            name = QString::fromUtf8(found);
            if (slots_named > 1) { // "2年～3年" is in two slots
                name += QStringLiteral("（%1）").arg(
                    QString::fromUtf8(plan_group_names[static_cast<std::size_t>(slot)]));
            }
        }
        names << name;
    }
    return QStringLiteral("プラン: ") +
           (names.isEmpty() ? QStringLiteral("なし") : names.join(QStringLiteral("、")));
}

// ---- painting ---------------------------------------------------------------------------------

// Okabe and Ito's colours for colour-blind readers, and a dash pattern of each carrier's own
// (in pen widths) for black and white.
struct LineStyle {
    QColor colour;
    QVector<qreal> dashes; // empty: solid
};

const std::array<LineStyle, kLines>& line_styles() {
    static const std::array<LineStyle, kLines> styles = {{
        {QColor(0x00, 0x00, 0x00), {}},
        {QColor(0xE6, 0x9F, 0x00), {5, 2.5}},
        {QColor(0x56, 0xB4, 0xE9), {1, 1.8}},
        {QColor(0x00, 0x9E, 0x73), {6, 2, 1, 2}},
        {QColor(0x00, 0x72, 0xB2), {10, 3}},
        {QColor(0xCC, 0x79, 0xA7), {6, 2, 1, 2, 1, 2}},
    }};
    return styles;
}

QPen line_pen(std::size_t comp, double width) {
    const LineStyle& style = line_styles()[comp];
    QPen pen(style.colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (!style.dashes.isEmpty()) {
        pen.setDashPattern(style.dashes);
    }
    return pen;
}

// The program's Japanese font at a size in pixels, its first family the one actually found, so
// that an SVG viewer asks for that one.
QFont chart_font(double pixels, bool bold = false) {
    QFont font = pgothic_font(9, bold);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    QStringList families = font.families();
    families.prepend(QFontInfo(font).family());
    families.removeDuplicates();
    font.setFamilies(families);
    return font;
}

QString legend_text(const ChartModel& model, std::size_t comp) {
    if (model.same_as[comp] == comp) {
        return model.names[comp];
    }
    return model.names[comp] + QStringLiteral("（%1と同じ）").arg(model.names[model.same_as[comp]]);
}

} // namespace

Outcome<ChartModel> chart_model(const Request& request, const QLocale& locale) {
    if (!request.range) {
        return usage("--chart needs --range FROM:TO:STEP");
    }
    const Range& range = *request.range;
    const std::string given =
        (write_number(range.from, locale) + QLatin1Char(':') + write_number(range.to, locale) +
         QLatin1Char(':') + write_number(range.step, locale))
            .toStdString();
    if (!(range.to > range.from)) {
        return usage("range " + given + ": a chart needs TO above FROM");
    }
    if (!(range.to - range.from <= kChartSpanMax)) {
        return usage("range " + given + ": a chart spans at most " +
                     write_number(kChartSpanMax, locale).toStdString() + " minutes");
    }
    if (!(std::fabs(range.from) <= kChartMinutesMax && std::fabs(range.to) <= kChartMinutesMax)) {
        return usage("range " + given + ": a chart's call lengths lie within ±" +
                     write_number(kChartMinutesMax, locale).toStdString() + " minutes");
    }

    ChartModel model;
    model.from = range.from;
    model.to = range.to;
    model.locale = locale;
    Charges charges(request);
    find_steps(range, charges, model);
    if (charges.overflow()) {
        return usage("range " + given + ": too many minutes: a charge is out of range");
    }

    double low = 0;
    double high = 0;
    for (std::size_t comp = 0; comp < kLines; ++comp) {
        model.names[comp] = QString::fromUtf8(carrier_labels[comp]).trimmed();
        model.same_as[comp] = comp;
        for (std::size_t other = 0; other < comp; ++other) {
            const auto same = [](const Step& a, const Step& b) {
                return a.from == b.from && a.charge == b.charge;
            };
            if (model.same_as[other] == other &&
                std::equal(model.lines[comp].begin(), model.lines[comp].end(),
                           model.lines[other].begin(), model.lines[other].end(), same)) {
                model.same_as[comp] = other;
                break;
            }
        }
        for (const Step& step : model.lines[comp]) {
            low = std::min(low, step.charge);
            high = std::max(high, step.charge);
        }
    }
    if (high == low) {
        high = low + 10;
    }
    const double yen_spacing = tick_spacing(high - low, 6);
    model.yen_low = std::floor(low / yen_spacing) * yen_spacing;
    model.yen_high = std::ceil(high / yen_spacing) * yen_spacing;
    model.yen_ticks = ticks_between(model.yen_low, model.yen_high, yen_spacing);

    model.title =
        QStringLiteral("通話料金　%1　%2")
            .arg(QString::fromUtf8(far_band_names[static_cast<std::size_t>(request.u_far)]),
                 QString::fromUtf8(zone_band_names[static_cast<std::size_t>(request.u_zone)]));
    model.plans = plan_names(request.plans);
    return model;
}

void paint_chart(QPainter& painter, const ChartModel& model, int width, int height) {
    const double scale = std::clamp(std::min(width / 960.0, height / 600.0), 0.5, 3.0);
    const double margin = 16 * scale;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.fillRect(QRectF(0, 0, width, height), Qt::white);

    // Texts shrink less than the rest, so that they stay readable on small charts.
    const double text_scale = std::max(scale, 0.75);
    const QFont title_font = chart_font(20 * text_scale, true);
    const QFont text_font = chart_font(14 * text_scale);
    const QFont tick_font = chart_font(13 * text_scale);
    const QColor ink(0x20, 0x20, 0x20);

    // Title and plans, wrapped when long.
    const QRectF text_area(margin, margin, width - 2 * margin, height);
    painter.setPen(ink);
    painter.setFont(title_font);
    QRectF used;
    painter.drawText(text_area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, model.title,
                     &used);
    painter.setFont(text_font);
    QRectF plans_used;
    painter.drawText(text_area.adjusted(0, used.height() + 4 * scale, 0, 0),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     model.plans + QStringLiteral("　（'00-4-11現在の料金）"), &plans_used);

    const QFontMetricsF tick_metrics(tick_font);
    const QFontMetricsF text_metrics(text_font);
    const QString yen_label = QStringLiteral("料金（円）");
    const QString minute_label = QStringLiteral("通話時間（分）");

    // The legend to the right of the plot.
    const double sample = 42 * scale;
    double legend_width = 0;
    for (std::size_t comp = 0; comp < kLines; ++comp) {
        legend_width =
            std::max(legend_width, text_metrics.horizontalAdvance(legend_text(model, comp)));
    }
    legend_width += sample + 8 * scale + 20 * scale;
    const double row = text_metrics.height() * 1.5;
    // Beside the plot, or below it in columns when it would take too much of a narrow chart.
    const double room = width - 2 * margin;
    const bool legend_below = legend_width > 0.4 * room;
    const int legend_columns =
        legend_below ? std::clamp(static_cast<int>(room / legend_width), 1, 3) : 1;
    const int legend_rows = (static_cast<int>(kLines) + legend_columns - 1) / legend_columns;
    const QSizeF legend_size(std::min(room, legend_width * legend_columns),
                             row * legend_rows + 8 * scale);

    double tick_width = 0;
    for (const double yen : model.yen_ticks) {
        tick_width =
            std::max(tick_width, tick_metrics.horizontalAdvance(write_number(yen, model.locale)));
    }
    const double top = plans_used.bottom() + 14 * scale + text_metrics.height();
    const double left = margin + tick_width + 8 * scale;
    const double right = width - margin - (legend_below ? 0 : legend_width + 12 * scale);
    const double bottom = height - margin - (legend_below ? legend_size.height() + 12 * scale : 0) -
                          text_metrics.height() - tick_metrics.height() - 10 * scale;
    const QRectF plot(QPointF(left, top),
                      QPointF(std::max(left + 1, right), std::max(top + 1, bottom)));

    const auto x_of = [&](double minutes) {
        return plot.left() + (minutes - model.from) / (model.to - model.from) * plot.width();
    };
    const auto y_of = [&](double yen) {
        return plot.bottom() -
               (yen - model.yen_low) / (model.yen_high - model.yen_low) * plot.height();
    };

    // Grid, ticks and their figures.
    const QPen grid_pen(QColor(0xDD, 0xDD, 0xDD), 1 * scale);
    const QPen axis_pen(ink, 1.2 * scale);
    painter.setFont(tick_font);
    for (const double yen : model.yen_ticks) {
        const double y = y_of(yen);
        painter.setPen(grid_pen);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(ink);
        painter.drawText(
            QRectF(margin, y - tick_metrics.height() / 2, tick_width, tick_metrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, write_number(yen, model.locale));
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
        painter.setPen(grid_pen);
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.setPen(axis_pen);
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 4 * scale));
        painter.setPen(ink);
        const QString figure = write_number(minutes, model.locale);
        const double advance = tick_metrics.horizontalAdvance(figure);
        painter.drawText(
            QRectF(x - advance, plot.bottom() + 5 * scale, 2 * advance, tick_metrics.height()),
            Qt::AlignHCenter | Qt::AlignTop, figure);
    }
    painter.setPen(axis_pen);
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.setPen(ink);
    painter.setFont(text_font);
    painter.drawText(QRectF(margin, plot.top() - text_metrics.height() - 6 * scale, width,
                            text_metrics.height()),
                     Qt::AlignLeft | Qt::AlignBottom, yen_label);
    painter.drawText(QRectF(plot.left(), plot.bottom() + tick_metrics.height() + 8 * scale,
                            plot.width(), text_metrics.height()),
                     Qt::AlignHCenter | Qt::AlignTop, minute_label);

    // The step lines, each drawn once, the later carriers over the earlier ones.
    const double line_width = 2.2 * scale;
    painter.save();
    painter.setClipRect(plot.adjusted(-line_width, -line_width, line_width, line_width));
    for (std::size_t comp = 0; comp < kLines; ++comp) {
        if (model.same_as[comp] != comp) {
            continue;
        }
        const std::vector<Step>& steps = model.lines[comp];
        QPainterPath path(QPointF(x_of(steps.front().from), y_of(steps.front().charge)));
        for (std::size_t i = 1; i < steps.size(); ++i) {
            const double x = x_of(steps[i].from);
            path.lineTo(x, y_of(steps[i - 1].charge));
            path.lineTo(x, y_of(steps[i].charge));
        }
        path.lineTo(x_of(model.to), y_of(steps.back().charge));
        painter.strokePath(path, line_pen(comp, line_width));
    }
    painter.restore();

    // The legend: a sample of each line and the carrier's name.
    const QRectF legend(legend_below ? QPointF(margin, height - margin - legend_size.height())
                                     : QPointF(plot.right() + 12 * scale, plot.top()),
                        legend_size);
    painter.setPen(QPen(QColor(0xBB, 0xBB, 0xBB), 1 * scale));
    painter.setBrush(Qt::white);
    painter.drawRect(legend);
    for (std::size_t comp = 0; comp < kLines; ++comp) {
        const int column = static_cast<int>(comp) / legend_rows;
        const int line = static_cast<int>(comp) % legend_rows;
        const double y = legend.top() + 4 * scale + row * (line + 0.5);
        const double x = legend.left() + 8 * scale + legend_width * column;
        painter.setPen(line_pen(model.same_as[comp], line_width));
        painter.drawLine(QPointF(x, y), QPointF(x + sample, y));
        painter.setPen(ink);
        painter.drawText(QRectF(x + sample + 8 * scale, y - row / 2, legend_width, row),
                         Qt::AlignLeft | Qt::AlignVCenter, legend_text(model, comp));
    }
}

int write_chart(const Request& request, std::ostream& err, const QLocale& locale) {
    const Outcome<ChartModel> built = chart_model(request, locale);
    if (const Error* error = std::get_if<Error>(&built)) {
        err << "telvana-calc: " << error->message << '\n';
        return error->status;
    }
    const ChartModel& model = std::get<ChartModel>(built);
    const ChartRequest& chart = *request.chart;
    const std::string shown = detail::quote(chart.file);
    if (chart.format == ChartFormat::Svg && !TELVANA_SVG_CHARTS) {
        err << "telvana-calc: cannot draw the chart " << shown
            << ": this telvana-calc was built without Qt Svg and draws PNG charts only\n";
        return kExitUsage;
    }

    // The whole picture is made in memory first and then written with every write checked: a
    // buffered device may take a write that fails part-way (a full disk) for a success.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool drawn = false;
    if (chart.format == ChartFormat::Svg) {
#if TELVANA_SVG_CHARTS
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(QSize(chart.width, chart.height));
        svg.setViewBox(QRect(0, 0, chart.width, chart.height));
        svg.setResolution(96); // a pixel of the view box is a CSS pixel
        svg.setTitle(model.title);
        svg.setDescription(model.plans);
        QPainter painter;
        drawn = painter.begin(&svg);
        if (drawn) {
            paint_chart(painter, model, chart.width, chart.height);
            drawn = painter.end();
        }
#endif
    } else {
        QImage image(chart.width, chart.height, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780); // 96 dpi
        image.setDotsPerMeterY(3780);
        QPainter painter(&image);
        paint_chart(painter, model, chart.width, chart.height);
        painter.end();
        drawn = image.save(&buffer, "PNG");
    }
    buffer.close();
    if (!drawn || bytes.isEmpty()) {
        err << "telvana-calc: cannot draw the chart " << shown << '\n';
        return kExitFailure;
    }

    // Written beside the file and renamed over it only when complete.
    QSaveFile file(detail::from_utf8(chart.file));
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    for (qint64 done = 0; written && done < bytes.size();) {
        const qint64 count = file.write(bytes.constData() + done, bytes.size() - done);
        written = count > 0;
        done += count;
    }
    if (!written || !file.commit()) {
        err << "telvana-calc: cannot write the chart " << shown << ": "
            << file.errorString().toStdString() << '\n';
        return kExitFailure;
    }
    return kExitOk;
}

} // namespace telvana::cli
