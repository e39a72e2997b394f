#include "cli/chart.h"

#include "chart/layout.h"
#include "chart/png.h"
#include "chart/svg.h"
#include "cli/chart_file.h"
#include "cli/cheapest.h"
#include "cli/cli_text.h"
#include "cli/range.h"
#include "cli/stream_io.h"
#include "rules/wording.h"

#include "engine/names.h"
#include "engine/plan.h"
#include "engine/plan_search.h"
#include "platform/numtext.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace telvana::cli {

using chart::ChartModel;

namespace {

QString plan_names(const PlanRecord& plans) {
    QStringList names;
    for (int slot = 0; slot < kPlanSlots; ++slot) {
        const double code = plans[static_cast<std::size_t>(slot)];
        if (code == 0) {
            continue;
        }
        QString name =
            QString::fromStdString(std::to_string(slot) + "=" + texts::shortest_text(code));
        const PlanEntry* entry = plan_entry(slot, code);
        const char* found = entry != nullptr ? entry->name : nullptr;
        int slots_named = 0;
        for (const PlanEntry& other : plan_catalog) {
            slots_named += found != nullptr && QByteArray(other.name) == found;
        }
        // A year discount's name ("4年以上") does not say whose it is: its carrier's plan
        // group does.
        const bool year_slot = std::any_of(
            carrier_plan_groups.begin(), carrier_plan_groups.end(),
            [slot](const CarrierPlanGroups& groups) { return groups.year_slot == slot; });
        if (found != nullptr) {
            name = QString::fromUtf8(found);
            if (slots_named > 1 || year_slot) { // "2年～3年" is in two slots besides
                name += QStringLiteral("（%1）").arg(
                    QString::fromUtf8(plan_group_names[static_cast<std::size_t>(slot)]));
            }
        }
        names << name;
    }
    return QStringLiteral("プラン: ") +
           (names.isEmpty() ? QStringLiteral("なし") : names.join(QStringLiteral("、")));
}

// The cheapest carriers are said interval by interval up to this many; beyond, the description
// says how much of the range each carrier is the cheapest over and only the first intervals, so
// that a screen reader's user can still listen to it.
constexpr std::size_t kIntervalsSaid = 12;

// An interval of the cheapest carriers in words: its seconds, its carriers and its charge.
QString interval_words(const ChartModel& model, std::size_t i) {
    const CheapestInterval& interval = model.cheapest[i];
    const QString yen = interval.low == interval.high
                            ? write_number(interval.low, model.locale)
                            : write_number(interval.low, model.locale) + QStringLiteral("～") +
                                  write_number(interval.high, model.locale);
    return QStringLiteral("%1秒 %2（%3円）")
        .arg(QString::fromStdString(
                 interval_seconds(model.cheapest, model.lengths, i, model.locale)),
             QString::fromStdString(carriers_text(interval.carriers)), yen);
}

// Each carrier that is ever the cheapest with the share of the range over which it is, in whole
// percent ("1%未満" for less than half a percent), the largest first.
QString cheapest_shares(const ChartModel& model) {
    std::array<double, kCarriers> minutes{};
    for (std::size_t i = 0; i < model.cheapest.size(); ++i) {
        const auto [start, end] = chart::cheapest_span(model, i);
        for (std::size_t comp = 0; comp < minutes.size(); ++comp) {
            if ((model.cheapest[i].carriers & (1u << comp)) != 0) {
                minutes[comp] += end - start;
            }
        }
    }
    std::vector<std::size_t> order;
    for (std::size_t comp = 0; comp < minutes.size(); ++comp) {
        if (minutes[comp] > 0) {
            order.push_back(comp);
        }
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return minutes[a] > minutes[b]; });
    QStringList shares;
    for (const std::size_t comp : order) {
        const double percent = std::round(minutes[comp] / (model.to - model.from) * 100);
        shares << model.names[comp] + QLatin1Char(' ') +
                      (percent < 1 ? QStringLiteral("1%未満")
                                   : QString::number(percent, 'f', 0) + QLatin1Char('%'));
    }
    return shares.join(QStringLiteral("、"));
}

// In words, for the SVG's description: the bands, plans and tariff date, the lines, and the
// cheapest carriers interval by interval, or in sum when they change often.
QString describe(const ChartModel& model) {
    const QString from = write_number(model.from, model.locale);
    const QString to = write_number(model.to, model.locale);
    QString text =
        QStringLiteral("%1、%2、%3。利用時間%4分から%5分までの6社の通話料金を階段状の線で示す。")
            .arg(model.title, model.plans, QString::fromUtf8(chart::kTariffDate), from, to);
    QStringList groups;
    for (std::size_t comp = 0; comp < model.names.size(); ++comp) {
        if (model.same_as[comp] == comp && chart::group_name(model, comp) != model.names[comp]) {
            groups << chart::group_name(model, comp);
        }
    }
    if (!groups.isEmpty()) {
        text += QStringLiteral("全区間で同じ料金: %1。").arg(groups.join(QStringLiteral("、")));
    }
    QStringList parts;
    const std::size_t listed = std::min(model.cheapest.size(), kIntervalsSaid);
    for (std::size_t i = 0; i < listed; ++i) {
        parts << interval_words(model, i);
    }
    if (listed == model.cheapest.size()) {
        return text + QStringLiteral("最安の事業者: ") + parts.join(QStringLiteral("、")) +
               QStringLiteral("。");
    }
    return text + QStringLiteral("最安の事業者は%1区間で入れ替わる。最安である利用時間の割合: %2。"
                                 "最初の%3区間: %4。")
                      .arg(QString::number(model.cheapest.size()), cheapest_shares(model),
                           QString::number(listed), parts.join(QStringLiteral("、")));
}

} // namespace

Outcome<ChartModel> chart_model(const Request& request, const QLocale& locale) {
    if (!request.range) {
        return Error{kExitUsage,
                     say(QT_TRANSLATE_NOOP("TelvanaCalc", "--chart needs --range FROM:TO:STEP"))};
    }
    const Range& range = *request.range;
    const std::string given =
        (write_number(range.from, locale) + QLatin1Char(':') + write_number(range.to, locale) +
         QLatin1Char(':') + write_number(range.step, locale))
            .toStdString();
    std::vector<double> points;
    for (std::size_t i = 0; i < range.count; ++i) {
        points.push_back(range_point(range, i));
    }
    Outcome<StepLines> lines = request_steps(request, range.from, range.to, given, points);
    if (Error* error = std::get_if<Error>(&lines)) {
        return *error;
    }

    ChartModel model =
        chart::model_of_lines(range.from, range.to, std::move(std::get<StepLines>(lines)));
    if (!request.every_length) {
        Outcome<std::vector<CheapestInterval>> runs =
            request_seconds(request, range.from, range.to, given);
        if (Error* error = std::get_if<Error>(&runs)) {
            return *error;
        }
        // A span within one second (far out, a fraction of a second wide) keeps its intervals of
        // every length.
        if (!std::get<std::vector<CheapestInterval>>(runs).empty()) {
            model.cheapest = std::move(std::get<std::vector<CheapestInterval>>(runs));
            model.lengths = CallLengths::WholeSeconds;
        }
    }
    model.locale = locale;
    for (std::size_t comp = 0; comp < model.names.size(); ++comp) {
        model.names[comp] = QString::fromStdString(carrier_name(comp));
    }
    model.title =
        QStringLiteral("通話料金　%1　%2")
            .arg(QString::fromUtf8(far_band_names[static_cast<std::size_t>(request.u_far)]),
                 QString::fromUtf8(zone_band_names[static_cast<std::size_t>(request.u_zone)]));
    model.plans = plan_names(request.plans);
    model.description = describe(model);
    return model;
}

QByteArray chart_bytes(const ChartModel& model, ChartFormat format, int width, int height) {
    const chart::Drawing drawing = chart::lay_out(model, width, height);
    return format == ChartFormat::Svg ? chart::svg_bytes(drawing) : chart::png_bytes(drawing);
}

int write_chart(const Request& request, std::ostream& err, const QLocale& locale) {
    const Outcome<ChartModel> built = chart_model(request, locale);
    if (const Error* error = std::get_if<Error>(&built)) {
        return report(*error, err);
    }
    const ChartRequest& chart = *request.chart;
    const std::string shown = texts::quote(chart.name.empty() ? chart.file : chart.name);
    const ChartModel& model = std::get<ChartModel>(built);
    if (!chart::readable_at(model, chart.width, chart.height)) {
        const QSize smallest =
            chart::smallest_readable(model, chart.width, chart.height, kChartSideMax);
        const auto size = [](int width, int height) {
            return std::to_string(width) + "x" + std::to_string(height);
        };
        err << "telvana-calc: "
            << (smallest.isEmpty()
                    ? say(QT_TRANSLATE_NOOP("TelvanaCalc",
                                            "--size %1 is too small for this chart to be read; "
                                            "give a larger size"),
                          size(chart.width, chart.height))
                    : say(QT_TRANSLATE_NOOP("TelvanaCalc",
                                            "--size %1 is too small for this chart to be read; "
                                            "the smallest of its shape is %2"),
                          size(chart.width, chart.height),
                          size(smallest.width(), smallest.height())))
            << '\n';
        return kExitUsage;
    }

    // The whole picture is made in memory first and then written with every write checked: a
    // buffered device may take a write that fails part-way (a full disk) for a success.
    const QByteArray bytes = chart_bytes(model, chart.format, chart.width, chart.height);
    if (bytes.isEmpty()) {
        err << "telvana-calc: "
            << say(QT_TRANSLATE_NOOP("TelvanaCalc", "cannot draw the chart %1"), shown) << '\n';
        return kExitFailure;
    }

    if (const std::optional<WriteFailure> failure = write_chart_file(chart.file, bytes)) {
        err << "telvana-calc: "
            << (failure->target.empty()
                    ? say(QT_TRANSLATE_NOOP("TelvanaCalc", "cannot write the chart %1: %2"), shown,
                          failure->cause)
                    : say(QT_TRANSLATE_NOOP("TelvanaCalc",
                                            "cannot write the chart %1 (a link to %2): %3"),
                          shown, texts::quote(failure->target), failure->cause))
            << '\n';
        return kExitFailure;
    }
    return kExitOk;
}

} // namespace telvana::cli
