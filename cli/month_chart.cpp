/*
 * Turns a month's calls into a bar chart: the log or profile is read and totalled for each
 * carrier, the totals go into a chart model, and the model is laid out and written as SVG or PNG.
 * The model holds each total both as a number and as text in the caller's locale. Input that
 * cannot be opened or read, a total out of range or too small a size ends the run before any chart
 * is written.
 */
#include "cli/month_chart.h"

#include "chart/png.h"
#include "chart/svg.h"
#include "cli/chart.h"
#include "cli/cli_text.h"
#include "cli/log_decoding.h"
#include "cli/log_reader.h"
#include "cli/run.h"
#include "rules/log_plans.h"

#include <QStringList>

#include <cmath>

namespace telvana::cli {

namespace {

// In words, every figure of the bars: the choice first, then each carrier's two totals.
QString describe(const chart::MonthChartModel& model, unsigned long long calls) {
    const auto with_plans = [&](std::size_t comp) {
        return model.plans[comp].isEmpty()
                   ? QStringLiteral("プランなし")
                   : QStringLiteral("最安になるプラン（%1）").arg(model.plans[comp]);
    };
    // The five arguments go in together, so a percent sign inside a name is not taken for a
    // further placeholder, as it could be with chained calls of arg.
    QString text = QStringLiteral("%1。%2通話の1ヶ月の合計（円）を事業者ごとに、プランなしと最安になる"
                                  "プランの2本の棒で示します。おすすめ: %3、%4で%5円。")
                       .arg(QString::fromUtf8(chart::kTariffDate), QString::number(calls),
                            model.names[model.chosen], with_plans(model.chosen),
                            model.best_text[model.chosen]);
    QStringList carriers;
    for (std::size_t comp = 0; comp < kCarriers; ++comp) {
        carriers << QStringLiteral("%1: プランなし%2円、%3%4円")
                        .arg(model.names[comp], model.plain_text[comp],
                             model.plans[comp].isEmpty()
                                 ? QStringLiteral("最安になるプランも同じ")
                                 : QStringLiteral("最安になるプラン（%1）").arg(model.plans[comp]),
                             model.plans[comp].isEmpty() ? QString() : model.best_text[comp]);
    }
    return text + carriers.join(QStringLiteral("。")) + QStringLiteral("。");
}

} // namespace

Outcome<chart::MonthChartModel> month_chart_model(std::istream& in, const std::string& source,
                                                  const Request& request, const QLocale& locale) {
    // Declared before plans, which is given its address, so that it is destroyed after it.
    Cp932Decoder cp932;
    LogPlans plans(source, request.plans, request.plans_given, &cp932, log_form(request));
    // Reading has to come before finish, which makes the report; nothing is checked in between, so
    // a refusal comes out of finish.
    read_log(in, plans.reading());
    const texts::LocaleFigures figures(locale);
    Outcome<PlansReport> outcome = plans.finish(figures);
    if (const Error* error = std::get_if<Error>(&outcome)) {
        return *error;
    }
    const PlansReport& report = std::get<PlansReport>(outcome);
    chart::MonthChartModel model;
    for (std::size_t comp = 0; comp < kCarriers; ++comp) {
        const MonthBar& bar = report.bars[comp];
        // Checked before the bar is filled in, so no infinite or NaN total gets to the axis or the
        // texts; one such total refuses the whole chart.
        if (!std::isfinite(bar.plain) || !std::isfinite(bar.best)) {
            return plans.reading().total_out_of_range();
        }
        model.names[comp] = QString::fromStdString(bar.carrier);
        model.plain[comp] = bar.plain;
        model.best[comp] = bar.best;
        model.plain_text[comp] = QString::fromStdString(figures.text(bar.plain));
        model.best_text[comp] = QString::fromStdString(figures.text(bar.best));
        model.plans[comp] = QString::fromStdString(bar.plans);
        // Were two bars marked, the later would win; with none, chosen keeps its initial value.
        if (bar.chosen) {
            model.chosen = comp;
        }
    }
    model.title = QStringLiteral("1ヶ月の通話の合計（%1通話）").arg(report.calls);
    // describe reads the names, texts, plans and chosen, so it has to wait for the loop to end.
    model.description = describe(model, report.calls);
    chart::set_month_axis(model);
    return model;
}

int write_month_chart(const Request& request, std::istream& standard_input, std::ostream& err,
                      const QLocale& locale) {
    Outcome<LogInput> log = open_log(request, standard_input);
    if (const Error* error = std::get_if<Error>(&log)) {
        return report(*error, err);
    }
    const LogInput& input = std::get<LogInput>(log);
    const Outcome<chart::MonthChartModel> built =
        month_chart_model(*input.stream, input.source, request, locale);
    if (const Error* error = std::get_if<Error>(&built)) {
        return fail_without_totals(*error, err);
    }
    const chart::MonthChartModel& model = std::get<chart::MonthChartModel>(built);
    // Dereferenced without a test: a caller must have set request.chart.
    const ChartRequest& chart = *request.chart;
    if (!chart::month_readable_at(model, chart.width, chart.height)) {
        return refuse_chart_size(
            chart, chart::month_smallest_readable(model, chart.width, chart.height, kChartSideMax),
            err);
    }
    const chart::Drawing drawing = chart::lay_out_month(model, chart.width, chart.height);
    // Any format but Svg is written as PNG, so a third format would need a case here.
    return write_chart_bytes(chart,
                             chart.format == ChartFormat::Svg ? chart::svg_bytes(drawing)
                                                              : chart::png_bytes(drawing),
                             err);
}

} // namespace telvana::cli
