// telvana-calc --chart FILE with --log FILE --plans or --profile FILE: the month's bars against
// the plans report, the profile drawn as its expanded log, the drawing's texts and the file.

#include "chart/month.h"
#include "chart/svg.h"
#include "cli/arguments.h"
#include "cli/month_chart.h"
#include "cli_test_support.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace telvana;
using namespace telvana::chart;
using namespace telvana::cli;
using cli_test::Holds;

const QLocale kC(QLocale::C);

// The GUI application that painting needs is test_chart.cpp's, in the same test program.

const std::string kProfile = "回数,利用時間,距離区分,時間帯\n"
                             "30,3,市内,平日昼間\n"
                             "8,15,60～100km,土日夜間\n"
                             "4,12.5,30～60km,深夜\n";

std::string expanded(const std::vector<std::pair<int, std::string>>& rows) {
    std::string text = "分,距離,時間帯\n";
    for (const auto& [count, call] : rows) {
        for (int i = 0; i < count; ++i) {
            text += call + "\n";
        }
    }
    return text;
}

const std::string kExpanded =
    expanded({{30, "3,市内,平日昼間"}, {8, "15,60～100km,土日夜間"}, {4, "12.5,30～60km,深夜"}});

Request request_of(const std::vector<std::string>& args) {
    Outcome<Request> parsed = parse_arguments(args, kC);
    EXPECT_TRUE(Holds(parsed));
    return std::get<Request>(parsed);
}

chart::MonthChartModel model_of(const std::vector<std::string>& args, const std::string& input) {
    const Request request = request_of(args);
    EXPECT_EQ(request.action, Action::MonthChart);
    std::istringstream in(input);
    Outcome<chart::MonthChartModel> model = month_chart_model(in, "standard input", request, kC);
    EXPECT_TRUE(Holds(model));
    return std::get<chart::MonthChartModel>(model);
}

// Each carrier's bars are the report's totals: without a plan of its own (the section's first
// row) and its best combination; the choice is the carrier the report's whole-log row names.
TEST(MonthChart, BarsAreTheReportsTotals) {
    const chart::MonthChartModel model = model_of({"--chart", "m.svg", "--profile", "-"}, kProfile);
    const cli_test::Ran csv = cli_test::run_args({"--profile", "-", "--plans", "--csv"}, kProfile);
    ASSERT_EQ(csv.status, kExitOk) << csv.err;
    const std::vector<std::vector<std::string>> rows = cli_test::csv_rows(csv.out);
    for (std::size_t comp = 0; comp < kCarriers; ++comp) {
        const std::string name = model.names[comp].toStdString();
        std::string plain, best;
        for (const std::vector<std::string>& row : rows) {
            if (row[0] == name && row[1] == "プランなし") {
                plain = row[4];
                best = best.empty() ? row[4] : best;
            }
            if (row[0] == name && row[1] == "最良の組み合わせ" && row[3].empty()) {
                best = row[4];
            }
        }
        EXPECT_EQ(model.plain_text[comp].toStdString(), plain) << name;
        EXPECT_EQ(model.best_text[comp].toStdString(), best) << name;
    }
    const std::vector<std::string>& whole = rows[rows.size() - 2];
    ASSERT_EQ(whole[1], "最安の事業者");
    EXPECT_EQ(whole[0], model.names[model.chosen].toStdString());
    EXPECT_EQ(whole[2], model.plans[model.chosen].toStdString());
}

// The profile draws the very picture of its expanded log read with --log --plans.
TEST(MonthChart, ProfileDrawsItsExpandedLog) {
    const chart::MonthChartModel profile =
        model_of({"--chart", "m.svg", "--profile", "-"}, kProfile);
    const chart::MonthChartModel log =
        model_of({"--chart", "m.svg", "--log", "-", "--plans"}, kExpanded);
    for (const auto& [width, height] : {std::pair{960, 600}, std::pair{360, 640}}) {
        const QByteArray a = svg_bytes(lay_out_month(profile, width, height));
        ASSERT_FALSE(a.isEmpty());
        EXPECT_EQ(a, svg_bytes(lay_out_month(log, width, height))) << width << "x" << height;
    }
}

// At a phone's size: the choice marked on its carrier alone, every carrier and figure drawn, and
// every figure in the description.
TEST(MonthChart, MarksTheChoiceAndTellsEveryFigure) {
    const chart::MonthChartModel model = model_of({"--chart", "m.svg", "--profile", "-"}, kProfile);
    ASSERT_TRUE(month_readable_at(model, 360, 640));
    const Drawing drawing = lay_out_month(model, 360, 640);
    QStringList texts;
    for (const DrawnItem& item : drawing.items) {
        if (const Label* label = std::get_if<Label>(&item)) {
            texts << label->text;
        }
    }
    int marked = 0;
    for (const QString& text : texts) {
        marked += text.startsWith(QStringLiteral("★おすすめ ")) ? 1 : 0;
    }
    EXPECT_EQ(marked, 1);
    EXPECT_TRUE(texts.contains(QStringLiteral("★おすすめ ") + model.names[model.chosen] +
                               QStringLiteral("（") + model.plans[model.chosen] +
                               QStringLiteral("）")))
        << texts.join(QLatin1Char('|')).toStdString();
    for (std::size_t comp = 0; comp < kCarriers; ++comp) {
        for (const QString& figure : {model.plain_text[comp], model.best_text[comp]}) {
            EXPECT_TRUE(texts.contains(figure + QStringLiteral("円"))) << figure.toStdString();
            EXPECT_TRUE(drawing.description.contains(figure)) << figure.toStdString();
        }
        EXPECT_TRUE(drawing.description.contains(model.names[comp]));
    }
}

TEST(MonthChart, TooSmallASizeNamesTheSmallestOfItsShape) {
    const chart::MonthChartModel model = model_of({"--chart", "m.svg", "--profile", "-"}, kProfile);
    EXPECT_FALSE(month_readable_at(model, 200, 200));
    const QSize smallest = month_smallest_readable(model, 200, 200, 4096);
    ASSERT_FALSE(smallest.isEmpty());
    EXPECT_EQ(smallest.width(), smallest.height());
    EXPECT_TRUE(month_readable_at(model, smallest.width(), smallest.height()));
    EXPECT_FALSE(month_readable_at(model, smallest.width() - 8, smallest.height() - 8));
}

// From standard input to the file, SVG and PNG at the size asked for; a bad row leaves no file.
TEST(MonthChart, WrittenFromStandardInput) {
    QTemporaryDir dir;
    for (const char* name : {"month.svg", "month.png"}) {
        const std::string path = dir.filePath(QString::fromLatin1(name)).toStdString();
        const Request request =
            request_of({"--chart", path, "--size", "360x640", "--profile", "-"});
        std::istringstream in(kProfile);
        std::ostringstream err;
        ASSERT_EQ(write_month_chart(request, in, err, kC), kExitOk) << err.str();
        EXPECT_EQ(err.str(), "");
        if (QByteArray(name).endsWith(".png")) {
            const QImage image(QString::fromStdString(path));
            EXPECT_EQ(image.size(), QSize(360, 640));
        } else {
            QFile file(QString::fromStdString(path));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_TRUE(file.readAll().contains("<desc>"));
        }
    }
    const std::string bad = dir.filePath(QStringLiteral("bad.svg")).toStdString();
    std::istringstream in("3,3,0,0\n0,3,0,0\n");
    std::ostringstream err;
    EXPECT_EQ(write_month_chart(request_of({"--chart", bad, "--profile", "-"}), in, err, kC),
              kExitFailure);
    EXPECT_EQ(err.str(), "telvana-calc: standard input, line 2: COUNT \"0\" is not a whole number "
                         "of calls of at least 1; no totals\n");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(bad)));
}

} // namespace
