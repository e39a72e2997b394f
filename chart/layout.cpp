#include "chart/layout.h"

#include "chart/style.h"

#include "platform/numtext.h"

#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace telvana::chart {

namespace {

const QColor kInk(0x20, 0x20, 0x20);
const QColor kGrid(0xDD, 0xDD, 0xDD);

// How much wider than measured a text may come out in a viewer's font, where a text must not
// leave its box.
constexpr double kOtherFonts = 1.15;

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

// comp's dash pattern in pixels for a line of line_width.
std::vector<double> dashes_in_pixels(std::size_t comp, double line_width) {
    std::vector<double> dashes = line_dashes(comp);
    for (double& dash : dashes) {
        dash *= line_width;
    }
    return dashes;
}

// How far a simplified line may pass from a point it leaves out, in pixels: far less than a line's
// width, so that nothing shows of it; yet steps finer than that, thousands to a pixel over a long
// range, go into one straight piece.
constexpr double kLineTolerance = 0.05;
constexpr double kPi = 3.14159265358979323846;
// A step of a line narrower and lower than this many pixels is finer than a rendered line shows.
constexpr double kFineStep = 1.0;

// The points of a polyline without those within kLineTolerance of a straight piece between the
// points kept (Zhao and Saalfeld's sleeve): from each point kept, the directions that pass close
// enough to every point since narrow to a cone, and a point outside it, or one falling back
// towards the point kept (a dip of a step line), ends the piece at the point before.
std::vector<QPointF> simplified(const std::vector<QPointF>& points) {
    if (points.size() < 3) {
        return points;
    }
    std::vector<QPointF> kept{points.front()};
    QPointF from = points.front();
    bool cone = false;
    double toward = 0; // the cone's directions relative to this one, in radians
    double low = 0;
    double high = 0;
    double reach = 0; // the farthest point since `from`
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPointF d = points[i] - from;
        const double distance = std::hypot(d.x(), d.y());
        if (distance <= kLineTolerance && !cone) {
            continue;
        }
        double angle = std::atan2(d.y(), d.x()) - toward;
        if (cone) {
            angle = std::remainder(angle, 2 * kPi);
        }
        if (cone && (angle < low || angle > high || distance < reach - kLineTolerance)) {
            from = points[i - 1];
            kept.push_back(from);
            cone = false;
            toward = 0;
            reach = 0;
            --i; // the point again, from the point kept
            continue;
        }
        const double half = distance <= kLineTolerance ? kPi : std::asin(kLineTolerance / distance);
        if (!cone) {
            toward = angle;
            low = -half;
            high = half;
            cone = true;
        } else {
            low = std::max(low, angle - half);
            high = std::min(high, angle + half);
        }
        reach = std::max(reach, distance);
    }
    kept.push_back(points.back());
    return kept;
}

// The legend's entries, one per line drawn, and the room they take.
struct Legend {
    std::vector<std::size_t> entries; // the carriers whose lines are drawn
    std::vector<QStringList> entry_lines;
    double entry_width = 0; // of a column
    double row = 0;
    bool below = false; // below the plot in columns, else beside it
    int per_column = 0;
    QSizeF size;
};

// Where the legend goes: as the chart's shape has it, or beside the plot when that leaves the
// plot too small, the names of a group on one line or each on its own.
enum class LegendPlace { ByShape, Beside, BesideWrapped };

// The smallest size of a text that is still read, in pixels.
constexpr double kSmallestText = 8;

// A piece of the cheapest-carrier strip: from x0 to x1, the lines cheapest there, each with its
// share of the strip's height, one above the other.
struct StripPiece {
    double x0;
    double x1;
    std::vector<std::pair<std::size_t, double>> bands;
};

// A piece narrower than this many pixels is one of a run where the cheapest carriers change
// faster than the picture can show.
constexpr double kNarrowPiece = 1;

// A run of narrow pieces as one: each line's share of the height is the part of the run's area
// it would have taken, those too thin to see left out.
StripPiece mixed(std::vector<StripPiece>::const_iterator first,
                 std::vector<StripPiece>::const_iterator last, double strip_height) {
    std::array<double, kCarriers> area{};
    for (auto piece = first; piece != last; ++piece) {
        for (const auto& [line, share] : piece->bands) {
            area[line] += (piece->x1 - piece->x0) * share;
        }
    }
    StripPiece run{first->x0, std::prev(last)->x1, {}};
    const double total = run.x1 - run.x0;
    double kept = 0;
    for (std::size_t line = 0; line < area.size(); ++line) {
        if (area[line] / total * strip_height >= kNarrowPiece) {
            run.bands.emplace_back(line, area[line]);
            kept += area[line];
        }
    }
    if (run.bands.empty()) {
        const auto most = std::max_element(area.begin(), area.end());
        run.bands.emplace_back(static_cast<std::size_t>(most - area.begin()), *most);
        kept = *most;
    }
    for (auto& band : run.bands) {
        band.second /= kept;
    }
    return run;
}

// One chart being laid out: its sizes, which follow the picture's, and the items so far.
class Layout {
public:
    Layout(const ChartModel& model, int width, int height);
    // Places the texts, the legend and the plot; false when the plot is left too small to read.
    bool arrange();
    Drawing take();

private:
    double lay_out_heading();
    Legend measure_legend(LegendPlace place) const;
    void place_plot(double texts_bottom, const Legend& legend);
    bool readable(const Legend& legend) const;
    void lay_out_yen_axis();
    std::vector<double> minute_ticks() const;
    void lay_out_minute_axis();
    void lay_out_lines(const Legend& legend);
    std::vector<StripPiece> strip_pieces() const;
    void lay_out_strip();
    void label_strip_piece(const QRectF& box, double edge_width, std::size_t comp, bool alone);
    void lay_out_legend(const Legend& legend);

    void label(QPointF at, Anchor anchor, double pixels, const QString& text, bool bold = false,
               QColor colour = kInk) {
        drawing_.items.push_back(Label{at, anchor, pixels, bold, colour, text});
    }
    void line(QPointF a, QPointF b, QColor colour, double line_width,
              std::vector<double> dashes = {}) {
        drawing_.items.push_back(Stroke{{a, b}, colour, line_width, std::move(dashes), false});
    }
    double x_of(double minutes) const {
        return plot_.left() + (minutes - model_.from) / (model_.to - model_.from) * plot_.width();
    }
    double y_of(double yen) const {
        return plot_.bottom() -
               (yen - model_.yen_low) / (model_.yen_high - model_.yen_low) * plot_.height();
    }

    const ChartModel& model_;
    Drawing drawing_;
    const double scale_;
    const double margin_;
    const double text_scale_; // texts shrink less than the rest, to stay readable on small charts
    const double title_px_;
    const double text_px_;
    const double tick_px_;
    const QFontMetricsF title_metrics_;
    const QFontMetricsF text_metrics_;
    const QFontMetricsF tick_metrics_;
    const double room_; // the width between the margins
    const double line_width_;
    QRectF plot_;
    QRectF strip_;
    Legend legend_;
};

Layout::Layout(const ChartModel& model, int width, int height)
    : model_(model), scale_(std::clamp(std::min(width / 960.0, height / 600.0), 0.5, 3.0)),
      margin_(16 * scale_), text_scale_(std::max(scale_, 0.75)), title_px_(20 * text_scale_),
      text_px_(14 * text_scale_), tick_px_(13 * text_scale_),
      title_metrics_(label_font(title_px_, true)), text_metrics_(label_font(text_px_, false)),
      tick_metrics_(label_font(tick_px_, false)), room_(width - 2 * margin_),
      line_width_(2.6 * scale_) {
    drawing_.width = width;
    drawing_.height = height;
    drawing_.title = model.title + QStringLiteral("　") + model.plans;
    drawing_.description = model.description;
}

bool Layout::arrange() {
    drawing_.items.push_back(
        Box{QRectF(0, 0, drawing_.width, drawing_.height), Qt::white, QColor(), 0});
    const double texts_bottom = lay_out_heading();
    for (const LegendPlace place :
         {LegendPlace::ByShape, LegendPlace::Beside, LegendPlace::BesideWrapped}) {
        legend_ = measure_legend(place);
        place_plot(texts_bottom, legend_);
        if (readable(legend_)) {
            return true;
        }
    }
    legend_ = measure_legend(LegendPlace::ByShape);
    place_plot(texts_bottom, legend_);
    return false;
}

Drawing Layout::take() {
    arrange();
    lay_out_yen_axis();
    lay_out_minute_axis();
    lay_out_lines(legend_);
    lay_out_strip();
    lay_out_legend(legend_);
    return std::move(drawing_);
}

// The plot is tall enough for a few yen figures and wide enough for the minute figures, and a
// legend beside it ends within the picture.
bool Layout::readable(const Legend& legend) const {
    // The figures of the fewest minute ticks (none a billion minutes out, where they would not
    // tell apart).
    double figures = 0;
    for (const double minutes :
         ticks_between(model_.from, model_.to, tick_spacing(model_.to - model_.from, 1))) {
        figures = std::max(figures,
                           tick_metrics_.horizontalAdvance(write_number(minutes, model_.locale)));
    }
    return plot_.height() >= 4 * tick_metrics_.height() &&
           plot_.width() >=
               std::max(8 * tick_metrics_.height(), 2 * (figures + 12 * text_scale_)) &&
           (legend.below || plot_.top() + legend.size.height() <= drawing_.height - margin_);
}

// Title, then the plans and the tariff's date, wrapped between plans when long; where the texts
// end.
double Layout::lay_out_heading() {
    double y = margin_ + title_metrics_.ascent();
    for (const QString& text :
         wrapped(pieces_of(model_.title, QChar(0x3000)), title_px_, room_, true)) { // at spaces
        label(QPointF(margin_, y), Anchor::Start, title_px_, text, true);
        y += title_metrics_.lineSpacing();
    }
    y += 4 * scale_ - title_metrics_.lineSpacing() + title_metrics_.descent() +
         text_metrics_.ascent();
    const QStringList plans = pieces_of(model_.plans, QChar(0x3001))
                              << QStringLiteral("　（%1）").arg(QString::fromUtf8(kTariffDate));
    for (const QString& text : wrapped(plans, text_px_, room_)) {
        label(QPointF(margin_, y), Anchor::Start, text_px_, text);
        y += text_metrics_.lineSpacing();
    }
    return y - text_metrics_.lineSpacing() + text_metrics_.descent();
}

// The legend: one entry per line drawn, naming every carrier it stands for; beside the plot, or
// below it in columns when it would take too much of a narrow chart.
Legend Layout::measure_legend(LegendPlace place) const {
    Legend legend;
    const double sample = 42 * scale_;
    double names_width = 0;
    for (std::size_t comp = 0; comp < model_.names.size(); ++comp) {
        if (model_.same_as[comp] != comp) {
            continue;
        }
        legend.entries.push_back(comp);
        if (place != LegendPlace::BesideWrapped) {
            names_width = std::max(names_width, advance(group_name(model_, comp), text_px_));
            continue;
        }
        for (const QString& name : pieces_of(group_name(model_, comp), QChar(0x30FB))) {
            names_width = std::max(names_width, advance(name.trimmed(), text_px_));
        }
    }
    // Room for a viewer's wider font (Noto Sans CJK runs about a tenth wider than IPAPGothic).
    names_width *= kOtherFonts;
    legend.entry_width = names_width + sample + 8 * scale_ + 20 * scale_;
    legend.row = text_metrics_.height() * 1.5;
    legend.below = place == LegendPlace::ByShape && legend.entry_width > 0.4 * room_;
    const int columns =
        legend.below ? std::clamp(static_cast<int>(room_ / legend.entry_width), 1, 3) : 1;
    legend.per_column = (static_cast<int>(legend.entries.size()) + columns - 1) / columns;
    // An entry wider than the chart has its names on several lines.
    const double name_room = std::min(room_ - sample - 28 * scale_, names_width);
    std::vector<int> column_lines(static_cast<std::size_t>(columns), 0);
    for (std::size_t e = 0; e < legend.entries.size(); ++e) {
        legend.entry_lines.push_back(wrapped(
            pieces_of(group_name(model_, legend.entries[e]), QChar(0x30FB)), text_px_, name_room));
        column_lines[e / static_cast<std::size_t>(legend.per_column)] +=
            static_cast<int>(legend.entry_lines.back().size());
    }
    const int rows = *std::max_element(column_lines.begin(), column_lines.end());
    legend.size =
        QSizeF(std::min(room_, legend.entry_width * columns), legend.row * rows + 8 * scale_);
    return legend;
}

// The plot and the strip below it, in the room the texts, the ticks and the legend leave.
void Layout::place_plot(double texts_bottom, const Legend& legend) {
    double tick_width = advance(QStringLiteral("最安"), text_px_);
    for (const double yen : model_.yen_ticks) {
        tick_width =
            std::max(tick_width, tick_metrics_.horizontalAdvance(write_number(yen, model_.locale)));
    }
    const double strip_height = text_metrics_.height() * 1.4;
    // The lowest yen figure, centred on the plot's bottom, stays clear of the strip's 最安; the
    // highest, on its top, of 料金（円） above it.
    const double strip_gap =
        std::max(6 * scale_,
                 (tick_metrics_.height() - strip_height + text_metrics_.height()) / 2 + 2 * scale_);
    const double yen_label_gap = tick_metrics_.height() / 2 + 2 * scale_;
    const double top = texts_bottom + 8 * scale_ + text_metrics_.height() + yen_label_gap;
    const double left = margin_ + tick_width + 8 * scale_;
    // The last minute figure, centred on the plot's right end, stays within the picture.
    const double last_figure =
        tick_metrics_.horizontalAdvance(write_number(model_.to, model_.locale)) * kOtherFonts / 2;
    const double right =
        std::min(drawing_.width - margin_ - (legend.below ? 0 : legend.entry_width + 12 * scale_),
                 drawing_.width - last_figure - 2 * scale_);
    const double bottom =
        drawing_.height - margin_ - (legend.below ? legend.size.height() + 12 * scale_ : 0) -
        text_metrics_.height() - tick_metrics_.height() - 14 * scale_ - strip_gap - strip_height;
    plot_ =
        QRectF(QPointF(left, top), QPointF(std::max(left + 1, right), std::max(top + 1, bottom)));
    drawing_.clip = plot_.adjusted(-line_width_, -line_width_, line_width_, line_width_);
    strip_ = QRectF(plot_.left(), plot_.bottom() + strip_gap, plot_.width(), strip_height);
}

// The yen grid and figures, and the axes' lines and names.
void Layout::lay_out_yen_axis() {
    // Every tick, or every 2nd, 5th, 10th … where the figures would crowd each other.
    const std::vector<double>& ticks = model_.yen_ticks;
    const double spacing = ticks.size() > 1 ? ticks[1] - ticks[0] : 0;
    double every = 1;
    for (int k = 0; spacing > 0 && k < 30 &&
                    y_of(model_.yen_low) - y_of(model_.yen_low + spacing * every) <
                        1.2 * tick_metrics_.height();
         ++k) {
        every = std::array<double, 3>{2, 5, 10}[k % 3] * std::pow(10.0, k / 3);
    }
    for (const double yen : ticks) {
        if (spacing > 0 && std::fmod(std::round(yen / spacing), every) != 0) {
            continue;
        }
        const double at = y_of(yen);
        line(QPointF(plot_.left(), at), QPointF(plot_.right(), at), kGrid, 1 * scale_);
        label(QPointF(plot_.left() - 8 * scale_, centred_baseline(at, tick_metrics_)), Anchor::End,
              tick_px_, write_number(yen, model_.locale));
    }
}

// As many minute ticks as their figures leave room for, ten at most.
std::vector<double> Layout::minute_ticks() const {
    std::vector<double> ticks;
    for (int intervals = 10; intervals >= 1; --intervals) {
        ticks =
            ticks_between(model_.from, model_.to, tick_spacing(model_.to - model_.from, intervals));
        double widest = 0;
        for (const double minutes : ticks) {
            widest = std::max(
                widest, tick_metrics_.horizontalAdvance(write_number(minutes, model_.locale)));
        }
        if ((widest + 12 * text_scale_) * static_cast<double>(ticks.size()) <= plot_.width()) {
            break;
        }
    }
    return ticks;
}

void Layout::lay_out_minute_axis() {
    for (const double minutes : minute_ticks()) {
        const double x = x_of(minutes);
        line(QPointF(x, plot_.top()), QPointF(x, plot_.bottom()), kGrid, 1 * scale_);
        line(QPointF(x, strip_.bottom()), QPointF(x, strip_.bottom() + 4 * scale_), kInk,
             1.2 * scale_);
        label(QPointF(x, strip_.bottom() + 5 * scale_ + tick_metrics_.ascent()), Anchor::Middle,
              tick_px_, write_number(minutes, model_.locale));
    }
    line(plot_.bottomLeft(), plot_.bottomRight(), kInk, 1.2 * scale_);
    line(plot_.bottomLeft(), plot_.topLeft(), kInk, 1.2 * scale_);
    label(QPointF(margin_, plot_.top() - (tick_metrics_.height() / 2 + 2 * scale_) -
                               text_metrics_.descent()),
          Anchor::Start, text_px_, QStringLiteral("料金（円）"));
    label(QPointF(plot_.center().x(),
                  strip_.bottom() + tick_metrics_.height() + 8 * scale_ + text_metrics_.ascent()),
          Anchor::Middle, text_px_, QStringLiteral("利用時間（分）"));
}

// The step lines, each drawn once, the later carriers over the earlier ones.
void Layout::lay_out_lines(const Legend& legend) {
    for (const std::size_t comp : legend.entries) {
        const std::vector<Step>& steps = model_.lines[comp];
        Stroke stroke{
            {}, line_colour(comp), line_width_, dashes_in_pixels(comp, line_width_), true};
        stroke.points.emplace_back(x_of(steps.front().from), y_of(steps.front().charge));
        bool fine_before = false;
        for (std::size_t i = 1; i < steps.size(); ++i) {
            const double x = x_of(steps[i].from);
            const double low = y_of(steps[i - 1].charge);
            const double high = y_of(steps[i].charge);
            // A step whose tread and riser are both under a pixel renders as the line through
            // the middles of the risers: it is drawn so, which leaves runs of such steps straight
            // pieces for simplified(); the riser's top half closes a run before a wider step.
            const bool fine =
                x - stroke.points.back().x() < kFineStep && std::abs(high - low) < kFineStep;
            if (fine) {
                stroke.points.emplace_back(x, (low + high) / 2);
            } else {
                if (fine_before) {
                    stroke.points.emplace_back(stroke.points.back().x(), low);
                }
                stroke.points.emplace_back(x, low);
                stroke.points.emplace_back(x, high);
            }
            fine_before = fine;
        }
        if (fine_before) {
            stroke.points.emplace_back(stroke.points.back().x(), y_of(steps.back().charge));
        }
        stroke.points.emplace_back(x_of(model_.to), y_of(steps.back().charge));
        stroke.points = simplified(stroke.points);
        drawing_.items.push_back(std::move(stroke));
    }
}

// The strip's pieces, interval by interval, ties sharing the height evenly; runs of intervals
// too narrow to show each one as one piece.
std::vector<StripPiece> Layout::strip_pieces() const {
    std::vector<StripPiece> pieces;
    for (std::size_t i = 0; i < model_.cheapest.size(); ++i) {
        const auto [start, end] = cheapest_span(model_, i);
        const double x0 = x_of(start);
        const double x1 = x_of(end);
        const std::vector<std::size_t> lines = cheapest_lines(model_, model_.cheapest[i].carriers);
        StripPiece piece{x0, x1, {}};
        for (const std::size_t line : lines) {
            piece.bands.emplace_back(line, 1.0 / static_cast<double>(lines.size()));
        }
        pieces.push_back(std::move(piece));
    }
    std::vector<StripPiece> shown;
    const auto narrow = [](const StripPiece& piece) { return piece.x1 - piece.x0 < kNarrowPiece; };
    for (auto piece = pieces.cbegin(); piece != pieces.cend();) {
        const auto run_end = std::find_if_not(piece, pieces.cend(), narrow);
        if (run_end - piece >= 2 && std::prev(run_end)->x1 - piece->x0 >= kNarrowPiece) {
            shown.push_back(mixed(piece, run_end, strip_.height()));
            piece = run_end;
        } else {
            shown.push_back(*piece++);
        }
    }
    return shown;
}

// The cheapest carriers along the call-length axis: each interval in the tint of its carrier's
// colour with the carrier's line along its top, ties one above the other, and the name where it
// fits.
void Layout::lay_out_strip() {
    label(QPointF(plot_.left() - 8 * scale_, centred_baseline(strip_.center().y(), text_metrics_)),
          Anchor::End, text_px_, QStringLiteral("最安"));
    drawing_.items.push_back(Box{strip_, QColor(0xF4, 0xF4, 0xF4), QColor(), 0});
    for (const StripPiece& piece : strip_pieces()) {
        double top = strip_.top();
        for (const auto& [comp, share] : piece.bands) {
            const double band = strip_.height() * share;
            const QRectF box(piece.x0, top, piece.x1 - piece.x0, band);
            top += band;
            drawing_.items.push_back(Box{box, strip_fill(comp), QColor(), 0});
            // The pattern thicker than the plot's lines, so that the two blues are told apart.
            const double edge_width = std::min(1.6 * line_width_, band);
            const double edge = box.top() + edge_width / 2;
            line(QPointF(piece.x0, edge), QPointF(piece.x1, edge), line_colour(comp), edge_width,
                 dashes_in_pixels(comp, line_width_));
            label_strip_piece(box, edge_width, comp, piece.bands.size() == 1);
        }
    }
    line(strip_.topLeft(), strip_.bottomLeft(), kInk, 1 * scale_);
    line(strip_.topRight(), strip_.bottomRight(), kInk, 1 * scale_);
}

// The name of a piece's carriers (a tie's: of the one) where it fits, in the band below its line.
void Layout::label_strip_piece(const QRectF& box, double edge_width, std::size_t comp, bool alone) {
    const double pixels = std::min(text_px_, box.height() * 0.62);
    if (pixels < kSmallestText) {
        return;
    }
    const QString name = alone ? group_name(model_, comp) : model_.names[comp];
    const auto fits = [&](const QString& text) {
        return advance(text, pixels) * kOtherFonts + 6 * scale_ <= box.width();
    };
    const QString shown = fits(name)                 ? name
                          : fits(model_.names[comp]) ? model_.names[comp]
                                                     : QString();
    if (!shown.isEmpty()) {
        const QFontMetricsF metrics(label_font(pixels, false));
        label(QPointF(box.center().x(),
                      centred_baseline((box.top() + edge_width + box.bottom()) / 2, metrics)),
              Anchor::Middle, pixels, shown);
    }
}

// A sample of each line drawn and the carriers it stands for.
void Layout::lay_out_legend(const Legend& legend) {
    const double sample = 42 * scale_;
    const QRectF box(legend.below
                         ? QPointF(margin_, drawing_.height - margin_ - legend.size.height())
                         : QPointF(plot_.right() + 12 * scale_, plot_.top()),
                     legend.size);
    drawing_.items.push_back(Box{box, Qt::white, QColor(0xBB, 0xBB, 0xBB), 1 * scale_});
    int place = 0; // the row in its column
    for (std::size_t e = 0; e < legend.entries.size(); ++e) {
        const std::size_t comp = legend.entries[e];
        const int column = static_cast<int>(e) / legend.per_column;
        if (static_cast<int>(e) % legend.per_column == 0) {
            place = 0;
        }
        const auto mid = [&] { return box.top() + 4 * scale_ + legend.row * (place + 0.5); };
        const double x = box.left() + 8 * scale_ + legend.entry_width * column;
        line(QPointF(x, mid()), QPointF(x + sample, mid()), line_colour(comp), line_width_,
             dashes_in_pixels(comp, line_width_));
        for (const QString& text : legend.entry_lines[e]) {
            label(QPointF(x + sample + 8 * scale_, centred_baseline(mid(), text_metrics_)),
                  Anchor::Start, text_px_, text);
            ++place;
        }
    }
}

} // namespace

Drawing lay_out(const ChartModel& model, int width, int height) {
    return Layout(model, width, height).take();
}

bool readable_at(const ChartModel& model, int width, int height) {
    return Layout(model, width, height).arrange();
}

QSize smallest_readable(const ChartModel& model, int width, int height, int largest_side) {
    const auto sized = [&](int w) {
        return QSize(w, static_cast<int>(std::ceil(static_cast<double>(w) * height / width)));
    };
    const auto readable = [&](int w) {
        const QSize size = sized(w);
        return readable_at(model, size.width(), size.height());
    };
    // The widest of the shape whose height is within the largest side too.
    const int widest =
        std::min(largest_side,
                 static_cast<int>(std::floor(static_cast<double>(largest_side) * width / height)));
    if (widest < width || !readable(widest)) {
        return {};
    }
    int low = width; // taken as not readable
    int high = widest;
    while (high - low > 1) {
        const int mid = low + (high - low) / 2;
        (readable(mid) ? high : low) = mid;
    }
    return sized(high);
}

} // namespace telvana::chart
