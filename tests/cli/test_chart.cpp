// telvana-calc --chart: the steps against the engine, the texts, the pictures, the options and the
// failures that must leave an existing file alone.

#include "chart/layout.h"
#include "chart/style.h"
#include "chart/svg.h"
#include "cli/arguments.h"
#include "cli/chart.h"
#include "cli/cheapest.h"
#include "cli/cli_text.h"
#include "cli/range.h"
#include "cli/run.h"
#include "cli_test_support.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace telvana;
using namespace telvana::chart;
using namespace telvana::cli;
using cli_test::bits;
using cli_test::CaseName;

// Most tests here read and write numbers with a period through this locale; ChartRun uses a German
// one to show the difference.
const QLocale kC(QLocale::C);

// Painting needs a GUI application; off-screen unless the run chose a platform.
class GuiEnvironment : public ::testing::Environment {
public:
    // googletest calls this before the first test. The variable has to be set before the
    // application is constructed, because Qt chooses its platform there; a value the caller has
    // set is kept.
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        app_ = new QGuiApplication(argc_, argv_);
    }
    // Runs after the last test, so the application outlives the fonts and images the tests use.
    void TearDown() override { delete app_; }

private:
    // QGuiApplication takes argc by reference and goes on using argc and argv after its
    // constructor, so they are members and live as long as it does.
    int argc_ = 1;
    // A writable array, because argv is an array of char* and not of const char*.
    char name_[16] = "test_chart";
    char* argv_[2] = {name_, nullptr};
    QGuiApplication* app_ = nullptr;
};

// Registration happens while globals are initialised, before the tests run. googletest takes
// ownership of the environment and deletes it, so nothing here may do so; the variable exists for
// the sake of the call.
[[maybe_unused]] ::testing::Environment* const gui_environment =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// The fatal ASSERT macros cannot be used in a function that returns a value. A refused range is
// therefore recorded with ADD_FAILURE, and a small valid range is returned so that the caller can
// go on without a crash.
Range range_of(const std::string& text) {
    const Outcome<Range> range = parse_range(text, kC);
    if (const Error* error = std::get_if<Error>(&range)) {
        ADD_FAILURE() << error->message;
        return Range{0, 1, 1, 2};
    }
    return std::get<Range>(range);
}

// Builds the request directly, without parse_arguments. The range goes through the real parser,
// but format and size keep ChartRequest's defaults unless a test sets them; a .png file name alone
// does not select PNG here.
Request chart_request(int u_far, int u_zone, const PlanRecord& plans, const std::string& range) {
    Request request;
    request.action = Action::Chart;
    request.u_far = static_cast<std::int16_t>(u_far);
    request.u_zone = static_cast<std::int16_t>(u_zone);
    request.plans = plans;
    request.range = range_of(range);
    request.chart = ChartRequest{};
    return request;
}

// Works like range_of: an error fails the test with its message. The empty model returned then has
// no steps, so callers that look into the lines first check that there are some.
ChartModel model_of(const Request& request) {
    const Outcome<ChartModel> model = chart_model(request, kC);
    if (const Error* error = std::get_if<Error>(&model)) {
        ADD_FAILURE() << error->message;
        return ChartModel{};
    }
    return std::get<ChartModel>(model);
}

// The reference figure: what the engine charges one carrier, computed apart from the chart's own
// steps.
double engine(const Request& request, double minutes, std::size_t comp) {
    return cli_test::engine_charge(minutes, request.u_far, request.u_zone, request.plans)[comp];
}

// The charge the model draws at a call length.
double drawn(const std::vector<Step>& steps, double minutes) {
    // Needs at least one step, in ascending order of `from`. The charge of the last step that has
    // begun holds; a call length before the first step gets the first charge.
    double charge = steps.front().charge;
    for (const Step& step : steps) {
        // A step holds from its own position on, so one that starts exactly at `minutes` counts.
        // With a step to 20 yen just past 1.5, the length 1.5 itself still gives the 10 yen before
        // it.
        if (step.from > minutes) {
            break;
        }
        charge = step.charge;
    }
    return charge;
}

// ----- steps against the engine -------------------------------------------------------------

struct StepCase {
    const char* name;
    int u_far;
    int u_zone;
    PlanRecord plans;
    const char* range;
};

TELVANA_TEST_PRINTS_NAME(StepCase)

class ChartSteps : public ::testing::TestWithParam<StepCase> {};

// Every step is the very double where the engine's charge changes, and between steps the engine
// gives the drawn charge, also in the first hundred-thousandths of every second, where new units
// start.
TEST_P(ChartSteps, AreWhereTheEnginesChargeChanges) {
    const StepCase& c = GetParam();
    const Request request = chart_request(c.u_far, c.u_zone, c.plans, c.range);
    const ChartModel model = model_of(request);
    for (std::size_t comp = 0; comp < 6; ++comp) {
        const std::vector<Step>& steps = model.lines[comp];
        // front() on an empty vector is undefined, so the test must not go on without steps.
        ASSERT_FALSE(steps.empty());
        // The first step sits exactly at FROM, so that drawn() has a charge for the whole range.
        EXPECT_SAME_DOUBLE(steps.front().from, request.range->from) << "comp " << comp;
        EXPECT_SAME_DOUBLE(steps.front().charge, engine(request, request.range->from, comp));
        for (std::size_t i = 1; i < steps.size(); ++i) {
            const double at = steps[i].from;
            // The largest double below the step. The engine must give the new charge at the step
            // and the old one here, which leaves no room for a step that is off by even one
            // double.
            const double before = std::nextafter(at, -std::numeric_limits<double>::infinity());
            // Strictly ascending order is what drawn() relies on when it stops at the first later
            // step.
            ASSERT_LT(steps[i - 1].from, at) << "comp " << comp << ", step " << i;
            // Neighbours with equal charges would be a step that changes nothing.
            EXPECT_NE(steps[i - 1].charge, steps[i].charge) << "comp " << comp << ", step " << i;
            EXPECT_SAME_DOUBLE(engine(request, at, comp), steps[i].charge)
                << "comp " << comp << " at " << telvana_test::describe(at);
            EXPECT_SAME_DOUBLE(engine(request, before, comp), steps[i - 1].charge)
                << "comp " << comp << " just below " << telvana_test::describe(at);
        }
        // The scan begins at the whole second at or below FROM. floor goes downwards for negative
        // lengths too, so a range from -4 minutes starts at second -240.
        const double from_second = std::floor(model.from * 60);
        // Counting in whole seconds stays exact in a double; adding 1/60 over and over would drift
        // away from the places where units begin.
        for (double second = from_second; second / 60 <= model.to; second += 1) {
            // These offsets are minutes, not seconds: 1e-7 is 6 microseconds, while 0.3 and 0.7
            // are 18 and 42 seconds. The tiny ones look for units that begin a hair past a whole
            // second, the large ones fall well between.
            for (const double past : {0.0, 1e-12, 1e-10, 1e-9, 3e-9, 1e-8, 3e-8, 1e-7, 0.3, 0.7}) {
                const double minutes = second / 60 + past;
                // Samples around the two ends can fall outside the range, where the model says
                // nothing.
                if (minutes < model.from || minutes > model.to) {
                    continue;
                }
                // Fatal, so that one wrong step gives one message and not one for each of the
                // thousands of samples behind it.
                ASSERT_EQ(bits(drawn(steps, minutes)), bits(engine(request, minutes, comp)))
                    << "comp " << comp << " at " << telvana_test::describe(minutes);
            }
        }
    }
}

// STEP only adds places to look: the coarsest range gives the same steps.
TEST_P(ChartSteps, DoNotDependOnStep) {
    const StepCase& c = GetParam();
    const Request fine = chart_request(c.u_far, c.u_zone, c.plans, c.range);
    // Keeps both ends and makes the step as long as the whole span: "9:12:0.5" becomes "9:12:3",
    // which has just the two end points. The ends have to read back as the same doubles, or the
    // first steps would differ for that reason alone.
    const std::string coarse_range = detail::shortest_text(fine.range->from) + ":" +
                                     detail::shortest_text(fine.range->to) + ":" +
                                     detail::shortest_text(fine.range->to - fine.range->from);
    const Request coarse = chart_request(c.u_far, c.u_zone, c.plans, coarse_range);
    const ChartModel a = model_of(fine);
    const ChartModel b = model_of(coarse);
    for (std::size_t comp = 0; comp < 6; ++comp) {
        // The loop indexes both vectors up to the size of one of them, so different sizes must
        // stop the test.
        ASSERT_EQ(a.lines[comp].size(), b.lines[comp].size()) << "comp " << comp;
        for (std::size_t i = 0; i < a.lines[comp].size(); ++i) {
            EXPECT_SAME_DOUBLE(a.lines[comp][i].from, b.lines[comp][i].from);
            EXPECT_SAME_DOUBLE(a.lines[comp][i].charge, b.lines[comp][i].charge);
        }
    }
}

// The ranges are short because AreWhereTheEnginesChargeChanges walks them second by second: the
// longest, 0 to 15 minutes, has 901 seconds, which with 10 offsets and 6 carriers makes up to
// about 54,000 comparisons. Among them are ranges that start below, at and above 0, and steps such
// as 0.3 that do not divide the span evenly.
INSTANTIATE_TEST_SUITE_P(
    Cli, ChartSteps,
    ::testing::Values(StepCase{"LocalDaytime", 0, 0, {}, "0:10:1"},
                      StepCase{"AdjacentTokyoThreshold", 1, 0, {}, "1:2:0.5"},
                      StepCase{"AdjacentLateNight", 1, 2, {}, "1.5:2.5:0.25"},
                      StepCase{"FarBandKddSixSeconds", 6, 0, {}, "0:2:0.05"},
                      StepCase{"NegativeMinutes", 0, 0, {}, "-4:1:0.5"},
                      StepCase{"HeartLineSplitAtTen", 0, 0, {0, 0, 0, 0, 0, 25, 0, 0}, "9:12:0.5"},
                      StepCase{"TimePlusLateNight", 0, 2, {0, 1, 0, 0, 0, 0, 0, 0}, "0:15:2"},
                      StepCase{"DanzenHiruwari", 3, 0, {0, 0, 0, 0, 99, 0, 0, 0}, "0:4:0.3"},
                      StepCase{"EveryPlanSlot", 4, 1, {10, 2, 15, 5, 12.5, 15, 10, 3}, "0:3:0.3"}),
    CaseName());

// 隣接～20km: NTT's units begin just past 0, 90, 180 … seconds; 東京電話 falls from 9 to 7.2 yen
// just past 90 seconds and rises to 14.4 yen a hair later, when its second unit begins.
TEST(ChartSteps, AdjacentBandPositions) {
    const ChartModel model = model_of(chart_request(1, 0, {}, "0:4.6:0.05"));
    const std::vector<Step>& ntt = model.lines[0];
    // Up to 4.6 minutes units begin just past 0, 1.5, 3 and 4.5, and the next would follow past 6.
    // With the free call of length 0 that makes five steps, from 0 to 40 yen.
    ASSERT_EQ(ntt.size(), 5u);
    const double charges[] = {0, 10, 20, 30, 40};
    for (std::size_t i = 0; i < ntt.size(); ++i) {
        EXPECT_SAME_DOUBLE(ntt[i].charge, charges[i]);
    }
    EXPECT_SAME_DOUBLE(ntt[0].from, 0.0);
    for (std::size_t i = 1; i < ntt.size(); ++i) {
        // Step i opens unit i, which starts after i - 1 full units of 1.5 minutes: step 1 past 0,
        // step 2 past 1.5, step 4 past 4.5.
        const double unit_start = 1.5 * static_cast<double>(i - 1);
        // Strictly greater, because a call of exactly 90 seconds still belongs to the unit before.
        // The upper bound on the next line allows 1e-7 minutes, which is 6 microseconds.
        EXPECT_GT(ntt[i].from, unit_start) << i;
        EXPECT_LT(ntt[i].from, unit_start + 1e-7) << i;
    }
    const std::vector<Step>& tokyo = model.lines[4];
    // The checks below read up to index 3.
    ASSERT_GE(tokyo.size(), 4u);
    EXPECT_SAME_DOUBLE(tokyo[1].charge, 9.0);
    EXPECT_SAME_DOUBLE(tokyo[2].charge, 7.2);
    // The fall to 7.2 depends on a plain "more than 90 seconds", so it sits on the very next
    // double after 1.5. The new unit has no such exact place, and its check further down allows a
    // tolerance.
    EXPECT_SAME_DOUBLE(tokyo[2].from, std::nextafter(1.5, 2.0)); // more than 90 seconds
    EXPECT_SAME_DOUBLE(tokyo[3].charge, 14.4);
    EXPECT_LT(tokyo[3].from, 1.5 + 1e-7);
    // NTT, 日本テレコム, DDI and テレウェイ have the same units here: one line, said in the legend.
    EXPECT_EQ(model.same_as[1], 0u);
    EXPECT_EQ(model.same_as[2], 0u);
    EXPECT_EQ(model.same_as[3], 0u);
    EXPECT_EQ(model.same_as[4], 4u);
    EXPECT_EQ(model.same_as[5], 5u);
}

// ----- the texts ------------------------------------------------------------------------------

TEST(ChartModel, TitleNamesTheBandsAndThePlans) {
    const ChartModel plain = model_of(chart_request(1, 2, {}, "0:10:0.05"));
    EXPECT_TRUE(plain.title.contains(QStringLiteral("隣接～20km"))) << plain.title.toStdString();
    EXPECT_TRUE(plain.title.contains(QStringLiteral("深夜"))) << plain.title.toStdString();
    EXPECT_TRUE(plain.plans.contains(QStringLiteral("なし"))) << plain.plans.toStdString();

    // Three slots are set: slot 3 to 3, slot 4 to 99 and slot 7 to 4. Slots 3 and 7 both give a
    // discount called 2年～3年 although their codes differ, so the names cannot be told apart without
    // the carrier's group.
    const ChartModel planned = model_of(chart_request(3, 0, {0, 0, 0, 3, 99, 0, 0, 4}, "0:10:1"));
    for (const QString& name :
         {QStringLiteral("だんぜん昼割"), QStringLiteral("2年～3年（0088日本テレコム 年々割引）"),
          QStringLiteral("2年～3年（0077第二電電 だんぜん年割）")}) {
        EXPECT_TRUE(planned.plans.contains(name)) << planned.plans.toStdString();
    }
}

// A year discount's name ("4年以上") is said with its carrier's plan group.
TEST(ChartModel, YearDiscountsNameTheirCarrier) {
    const ChartModel model = model_of(chart_request(0, 0, {0, 0, 0, 5, 0, 0, 0, 5}, "0:10:1"));
    // Both slots hold the code 5, yet it means 4年以上 in slot 3 and 3年以上 in slot 7. The whole line
    // is compared, so the order by slot and the separator are checked as well.
    EXPECT_EQ(model.plans, QStringLiteral("プラン: 4年以上（0088日本テレコム 年々割引）、"
                                          "3年以上（0077第二電電 だんぜん年割）"));
}

struct Written {
    int status;
    std::string err;
};

// Writes a chart in the C locale and keeps the message with the status, so that a failing test can
// print the reason.
Written write(const Request& request) {
    std::ostringstream err;
    const int status = write_chart(request, err, kC);
    return {status, err.str()};
}

// The texts of an SVG's <title> and <text> elements, in document order.
QString svg_texts(const QString& path) {
    QFile file(path);
    // An unreadable file gives an empty text; the caller's checks for words then fail and show it.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QXmlStreamReader xml(&file);
    QString texts;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            (xml.name() == QLatin1String("text") || xml.name() == QLatin1String("title"))) {
            // readElementText reads on to the end of the element, so the loop continues with what
            // follows it.
            texts += xml.readElementText() + QLatin1Char('|');
        }
    }
    // Malformed XML also makes atEnd() true. Without this check a broken file would look like one
    // with fewer texts.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // The pieces end up joined without any separator, so a phrase that the layout spread over
    // neighbouring elements is still found.
    return texts.remove(QStringLiteral("|"));
}

TEST(ChartFile, SvgHoldsTheTitleAndEveryCarrier) {
    // The folder and its contents are deleted when this object goes out of scope, so it must live
    // until the last read of the file.
    QTemporaryDir dir;
    Request request = chart_request(0, 0, {0, 0, 0, 0, 99, 0, 0, 0}, "0:10:0.05");
    request.chart->file = dir.filePath(QStringLiteral("calls.svg")).toStdString();
    request.chart->width = 1200;
    request.chart->height = 700;
    const Written written = write(request);
    // There is no file to look into after a failure, so the test ends here and prints the message.
    ASSERT_EQ(written.status, kExitOk) << written.err;

    const QString texts = svg_texts(QString::fromStdString(request.chart->file));
    for (const char* text : {"通話料金　市内　平日昼間", "プラン: だんぜん昼割", "NTT",
                             "0088 日本テレコム", "0077 DDI", "0070 テレウェイ", "0081 東京電話",
                             "001\u3000KDD", "料金（円）", "利用時間（分）", "最安"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text)))
            << text << " in " << texts.toStdString();
    }
    QFile file(QString::fromStdString(request.chart->file));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The viewBox has to carry the requested width and height, which differ from the default size.
    EXPECT_TRUE(file.readAll().contains("viewBox=\"0 0 1200 700\""));
}

// The PNG has the requested size, is not blank, and shows the colour of every line it draws.
TEST(ChartFile, PngHasTheSizeAndTheLines) {
    QTemporaryDir dir;
    Request request = chart_request(2, 1, {}, "0:6:0.1");
    request.chart->file = dir.filePath(QStringLiteral("calls.png")).toStdString();
    // The format comes from the request and not from the suffix, since chart_request does not go
    // through the option parser.
    request.chart->format = ChartFormat::Png;
    request.chart->width = 800;
    request.chart->height = 500;
    const Written written = write(request);
    ASSERT_EQ(written.status, kExitOk) << written.err;

    // The format is named so that the loader reads the file as PNG.
    const QImage image(QString::fromStdString(request.chart->file), "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 800);
    EXPECT_EQ(image.height(), 500);
    // The model is computed once more from the same request, to learn which carriers have a line
    // of their own.
    const ChartModel model = model_of(request);
    QColor colours[6];
    for (std::size_t comp = 0; comp < 6; ++comp) {
        colours[comp] = line_colour(comp);
    }
    bool seen[6] = {};
    long inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Adds 1 for every pixel that is not pure white.
            inked += pixel != QColor(Qt::white);
            for (std::size_t comp = 0; comp < 6; ++comp) {
                const QColor& c = colours[comp];
                // Antialiased edges mix a line's colour with the white around it, so each channel
                // may differ by up to 23 from the exact shade.
                seen[comp] = seen[comp] || (std::abs(pixel.red() - c.red()) < 24 &&
                                            std::abs(pixel.green() - c.green()) < 24 &&
                                            std::abs(pixel.blue() - c.blue()) < 24);
            }
        }
    }
    // 800 by 500 pixels divided by 50 is 8000, so at least about 2% of the picture has to be
    // inked.
    EXPECT_GT(inked, 800 * 500 / 50) << "the picture is almost blank";
    for (std::size_t comp = 0; comp < 6; ++comp) {
        // Carriers with equal charges share one line in the first one's colour. The colours of the
        // others need not appear, so they are not asked for.
        if (model.same_as[comp] == comp) {
            EXPECT_TRUE(seen[comp]) << "no pixel of carrier " << comp << "'s colour";
        }
    }
}

// WCAG's relative luminance of a colour, and its contrast against white.
double contrast_on_white(const QColor& colour) {
    // Turns a channel from 0 to 255 into linear light from 0 to 1. Very dark values take the
    // straight part of the curve, the rest the power.
    const auto linear = [](int c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The three weights add up to 1, so white has luminance 1 and black 0.
    const double luminance = 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
                             0.0722 * linear(colour.blue());
    // Contrast is the lighter luminance plus 0.05 over the darker plus 0.05, and white's share is
    // 1.05. White on white gives 1, black on white 1.05 / 0.05 = 21.
    return 1.05 / (luminance + 0.05);
}

// Thin lines on white need 3:1 at least; the palette's light shades (#56b4e9 at 2.3:1) did not
// reach it. Text on a strip's tint is read in the dark ink.
TEST(ChartStyle, LinesStandOutOnWhiteAndTextOnTheStrip) {
    for (std::size_t comp = 0; comp < 6; ++comp) {
        // Stricter than the 3:1 a thin line needs, which leaves some margin.
        EXPECT_GE(contrast_on_white(line_colour(comp)), 3.5) << "comp " << comp;
        const double ink = contrast_on_white(QColor(0x20, 0x20, 0x20));
        // Both figures are contrasts against white, 1.05 over a luminance. Dividing them cancels
        // the 1.05 and leaves the contrast between ink and tint, which has to be 4.5 at least.
        EXPECT_GE(ink / contrast_on_white(strip_fill(comp)), 4.5) << "comp " << comp;
    }
}

// CIE L*a*b* of an sRGB colour (D65 white).
std::array<double, 3> lab(const QColor& colour) {
    // The same kind of conversion as in contrast_on_white, but with sRGB's own threshold of
    // 0.04045 where WCAG has 0.03928.
    const auto linear = [](int c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double r = linear(colour.red());
    const double g = linear(colour.green());
    const double b = linear(colour.blue());
    // L*a*b* uses a cube root with a straight part near black, where the root would be too steep.
    // The two parts meet: at 216/24389 both give 6/29, about 0.207.
    const auto f = [](double t) {
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    // Each row turns linear RGB into X, Y or Z and divides it by the white point's value. For Y
    // that value is 1, so no division is seen there.
    const double x = f((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
    const double y = f(0.2126 * r + 0.7152 * g + 0.0722 * b);
    const double z = f((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
    // White comes out as L* near 100 with a* and b* near 0.
    return {116 * y - 16, 500 * (x - y), 200 * (y - z)};
}

// Every two carriers' strip tints are told apart: DDI's and 東京電話's light blues were 5 apart
// (CIE76), so DDI's unlabelled pieces looked like 東京電話's.
TEST(ChartStyle, StripTintsOfEveryTwoCarriersDiffer) {
    for (std::size_t a = 0; a < 6; ++a) {
        // Starting after `a` takes each of the 15 pairs once and never compares a tint with
        // itself.
        for (std::size_t b = a + 1; b < 6; ++b) {
            const std::array<double, 3> p = lab(strip_fill(a));
            const std::array<double, 3> q = lab(strip_fill(b));
            // The straight-line distance between two colours in L*a*b*, which is the CIE76
            // difference.
            EXPECT_GE(std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]), 18)
                << "comps " << a << " and " << b;
        }
    }
}

// The labels of a drawing in painting order.
std::vector<const Label*> labels_of(const Drawing& drawing) {
    // The pointers lead into drawing.items, so the drawing must outlive the result and stay
    // unchanged. A temporary drawing must not be passed in.
    std::vector<const Label*> labels;
    for (const DrawnItem& item : drawing.items) {
        if (const Label* label = std::get_if<Label>(&item)) {
            labels.push_back(label);
        }
    }
    return labels;
}

// Carriers with the same charges all along have one legend entry naming them all; the strip
// along the axis has, interval by interval, the tint of the cheapest line, as wide as the
// interval, and the name where it fits.
TEST(ChartDrawing, LegendEntriesAndTheCheapestStrip) {
    const ChartModel model = model_of(chart_request(1, 0, {}, "0:10:0.05"));
    // lay_out gives the shapes and labels with their coordinates and paints nothing, so places can
    // be checked to a fraction of a pixel.
    const Drawing drawing = lay_out(model, 960, 600);
    QStringList texts;
    for (const Label* label : labels_of(drawing)) {
        texts << label->text;
    }
    // The four carriers with equal charges have to be one label as a whole, not four.
    EXPECT_TRUE(texts.contains(QStringLiteral("NTT・0088 日本テレコム・0077 DDI・0070 テレウェイ")))
        << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("0081 東京電話")));
    EXPECT_TRUE(texts.contains(QStringLiteral("001\u3000KDD")));
    // No entry may fall back on saying that a carrier is the same as another.
    EXPECT_FALSE(texts.join(QString()).contains(QStringLiteral("と同じ")));

    // The strip's pieces: boxes in the tint of a line, in the order of the intervals.
    std::vector<const Box*> pieces;
    for (const DrawnItem& item : drawing.items) {
        const Box* box = std::get_if<Box>(&item);
        for (std::size_t comp = 0; box != nullptr && comp < 6; ++comp) {
            // White is ruled out because the background is a box too. The break keeps a box from
            // being counted twice.
            if (box->fill == strip_fill(comp) && box->fill != QColor(Qt::white)) {
                pieces.push_back(box);
                break;
            }
        }
    }
    std::size_t at = 0;
    // The strip's own extent is taken from its first and last piece, so the checks below need no
    // knowledge of the margins.
    const double left = pieces.front()->rect.left();
    const double width = pieces.back()->rect.right() - left;
    for (std::size_t i = 0; i < model.cheapest.size(); ++i) {
        const CheapestInterval& interval = model.cheapest[i];
        const auto [start, end] = chart::cheapest_span(model, i);
        // An interval has one piece for every line tied for the cheapest, so `at` counts pieces
        // separately from the intervals.
        for (const std::size_t comp : cheapest_lines(model, interval.carriers)) {
            ASSERT_LT(at, pieces.size());
            EXPECT_EQ(pieces[at]->fill, strip_fill(comp)) << "interval " << i;
            // Minutes map linearly to pixels, and as the range starts at 0, start / model.to is
            // the share of the width. An interval from 2 to 5 of 10 minutes would run from 20% to
            // 50% of the strip.
            EXPECT_NEAR(pieces[at]->rect.left(), left + start / model.to * width, 1e-6);
            EXPECT_NEAR(pieces[at]->rect.right(), left + end / model.to * width, 1e-6);
            ++at;
        }
    }
    // No piece may be left over that belongs to no interval.
    EXPECT_EQ(at, pieces.size());
    // 隣接～20km by day, by whole seconds: KDD, 東京電話, KDD, 東京電話, KDD, 東京電話.
    std::vector<unsigned> order;
    for (const CheapestInterval& interval : model.cheapest) {
        order.push_back(interval.carriers);
    }
    // The carriers are a set of bits, bit n for carrier n: 16 is 1 << 4, 東京電話, and 32 is 1 << 5,
    // KDD. A tie of the two would be 48.
    EXPECT_EQ(order, (std::vector<unsigned>{32, 16, 32, 16, 32, 16}));
}

// At 60～100km 東京電話 alone is the cheapest for a fraction of a microsecond past every half
// minute. The strip by whole seconds has no such piece: each spans a second or more, from the
// end of the one before, and the seconds in words follow each other; with --every-length the
// moments are there.
TEST(ChartDrawing, StripByWholeSeconds) {
    // Not const, because the second half of the test asks for every length with the same request.
    Request request = chart_request(4, 0, {}, "0:3:0.01");
    const ChartModel model = model_of(request);
    ASSERT_EQ(model.lengths, CallLengths::WholeSeconds);
    ASSERT_EQ(model.cheapest.size(), 12u);
    // Carries the end of the previous span, so the loop shows that the spans cover the range
    // without gap or overlap, from model.from to model.to.
    double end = model.from;
    for (std::size_t i = 0; i < model.cheapest.size(); ++i) {
        // Compares the whole set: 東京電話 may appear in a tie, but not as the single cheapest
        // carrier.
        EXPECT_NE(model.cheapest[i].carriers, 1u << 4) << i;
        const auto span = chart::cheapest_span(model, i);
        EXPECT_SAME_DOUBLE(span.first, end);
        // Spans are in minutes, so the factor of 60 turns them into seconds.
        EXPECT_GE((span.second - span.first) * 60, 1) << i;
        end = span.second;
    }
    EXPECT_SAME_DOUBLE(end, model.to);
    EXPECT_TRUE(
        model.description.contains(QStringLiteral("0超～24秒 001　KDD（5～7.2円）、24超～30秒")))
        << model.description.toStdString();
    request.every_length = true;
    const ChartModel every = model_of(request);
    EXPECT_EQ(every.lengths, CallLengths::Every);
    // At least one interval must have 東京電話 alone: the very moments that whole seconds leave out.
    EXPECT_TRUE(std::any_of(every.cheapest.begin(), every.cheapest.end(),
                            [](const CheapestInterval& i) { return i.carriers == 1u << 4; }));
}

// The legend beside the plot is as wide as its widest entry, which stays on one line.
TEST(ChartDrawing, LegendBesideThePlotHasTheWidestEntryWhole) {
    const Drawing drawing =
        lay_out(model_of(chart_request(1, 0, {15, 2, 15, 0, 99, 15, 10, 0}, "0:30:0.1")), 960, 600);
    QStringList texts;
    for (const Label* label : labels_of(drawing)) {
        texts << label->text;
    }
    // Compared with complete labels: had the entry been wrapped, each part would be a label of its
    // own and none would match.
    EXPECT_TRUE(texts.contains(QStringLiteral("0088 日本テレコム・0070 テレウェイ")))
        << texts.join(QLatin1Char('|')).toStdString();
}

// What an SVG viewer reads: the attribute of a start element.
QString attribute(const QXmlStreamReader& xml, const char* name) {
    // A missing attribute gives an empty string. The anchor check below relies on it, as a label
    // anchored at its start has no text-anchor.
    return xml.attributes().value(QLatin1String(name)).toString();
}

// The SVG as viewers see it: the language, a title and a description in words, the fonts said
// once with a generic family last, and each label one <text> with its whole text and the anchor
// it was laid out with.
TEST(ChartFile, SvgTextsAreWholeAndAnchored) {
    QTemporaryDir dir;
    Request request = chart_request(1, 0, {0, 0, 0, 0, 99, 0, 0, 0}, "0:10:0.05");
    request.chart->file = dir.filePath(QStringLiteral("calls.svg")).toStdString();
    ASSERT_EQ(write(request).status, kExitOk);
    const ChartModel model = model_of(request);
    const Drawing drawing = lay_out(model, 960, 600);
    const std::vector<const Label*> labels = labels_of(drawing);

    QFile file(QString::fromStdString(request.chart->file));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString title;
    QString description;
    QStringList families;
    std::size_t text = 0;
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        ++depth;
        if (depth == 1) {
            EXPECT_EQ(xml.name(), QLatin1String("svg"));
            EXPECT_EQ(xml.attributes().value(QStringLiteral("http://www.w3.org/XML/1998/namespace"),
                                             QStringLiteral("lang")),
                      QLatin1String("ja"));
        }
        if (xml.attributes().hasAttribute(QStringLiteral("font-family"))) {
            families << attribute(xml, "font-family");
        }
        if (xml.name() == QLatin1String("title") && depth == 2) {
            title = xml.readElementText();
            --depth;
        } else if (xml.name() == QLatin1String("desc") && depth == 2) {
            description = xml.readElementText();
            --depth;
        } else if (xml.name() == QLatin1String("text")) {
            ASSERT_LT(text, labels.size());
            const Label& label = *labels[text++];
            const QString anchor = attribute(xml, "text-anchor");
            EXPECT_EQ(anchor, label.anchor == Anchor::Start    ? QString()
                              : label.anchor == Anchor::Middle ? QStringLiteral("middle")
                                                               : QStringLiteral("end"))
                << label.text.toStdString();
            // Only text inside: readElementText fails on a child element (a <tspan>).
            EXPECT_EQ(xml.readElementText(), label.text);
            --depth;
            EXPECT_FALSE(xml.hasError()) << label.text.toStdString();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(text, labels.size());
    ASSERT_EQ(families.size(), 1) << "fonts said more than once";
    EXPECT_TRUE(families[0].startsWith(QStringLiteral("IPAPGothic,"))) << families[0].toStdString();
    EXPECT_TRUE(families[0].contains(QStringLiteral("'Noto Sans CJK JP'")));
    EXPECT_TRUE(families[0].endsWith(QStringLiteral(", sans-serif")));
    EXPECT_TRUE(title.contains(QStringLiteral("隣接～20km"))) << title.toStdString();
    EXPECT_TRUE(title.contains(QStringLiteral("だんぜん昼割"))) << title.toStdString();
    for (const QString& words :
         {QStringLiteral("隣接～20km"), QStringLiteral("平日昼間"), QStringLiteral("だんぜん昼割"),
          QStringLiteral("2000年4月11日"), QStringLiteral("0超～"), QStringLiteral("最安"),
          QStringLiteral("NTT・0088 日本テレコム")}) {
        EXPECT_TRUE(description.contains(words))
            << words.toStdString() << " in " << description.toStdString();
    }
    for (const CheapestInterval& interval : model.cheapest) {
        EXPECT_TRUE(description.contains(QString::fromStdString(carriers_text(interval.carriers))));
    }
}

// A real renderer draws the SVG at its size, with the lines' and the strip's colours.
TEST(ChartFile, SvgRendersInRsvg) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "rsvg-convert is a program of the Linux build machine";
#endif
    const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    // On other systems than Windows a missing renderer is a failure and not a skip, so the check
    // cannot quietly drop out.
    ASSERT_FALSE(rsvg.isEmpty()) << "rsvg-convert (librsvg2-bin) is missing; ./test.sh installs it";
    QTemporaryDir dir;
    Request request = chart_request(1, 0, {}, "0:10:0.05");
    request.chart->file = dir.filePath(QStringLiteral("calls.svg")).toStdString();
    request.chart->width = 800;
    request.chart->height = 520;
    ASSERT_EQ(write(request).status, kExitOk);
    const QString png = dir.filePath(QStringLiteral("rendered.png"));
    QProcess process;
    // The arguments go in as a list, so no shell takes part and the paths need no quoting.
    process.start(rsvg, {QString::fromStdString(request.chart->file), QStringLiteral("-o"), png});
    // The limit is in milliseconds, so one minute. The result is also false if the program could
    // not be started.
    ASSERT_TRUE(process.waitForFinished(60'000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QImage image(png);
    ASSERT_EQ(image.size(), QSize(800, 520));
    // True at the first pixel within 5 of the colour in every channel. This is much stricter than
    // in the PNG test, so it needs a spot that is fully covered, not a blended edge.
    const auto shows = [&](const QColor& colour) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (std::abs(pixel.red() - colour.red()) < 6 &&
                    std::abs(pixel.green() - colour.green()) < 6 &&
                    std::abs(pixel.blue() - colour.blue()) < 6) {
                    return true;
                }
            }
        }
        return false;
    };
    for (const std::size_t comp : {0u, 4u, 5u}) {
        EXPECT_TRUE(shows(line_colour(comp))) << "comp " << comp;
        // NTT is never the cheapest here and has no piece in the strip, so 東京電話's tint is looked
        // for in its place.
        EXPECT_TRUE(shows(strip_fill(comp == 0 ? 4 : comp))) << "comp " << comp;
    }
}

// 0 to 10000 minutes at 60～100km: 100,000 steps of KDD's and 40,000 runs of whole seconds of the
// cheapest carriers (60,001 intervals of every length), far finer than a pixel, made a 20 MB SVG
// with a description of millions of characters. The lines go into straight pieces and the runs of
// intervals into a few pieces of the strip; the description sums them up.
TEST(ChartFile, LongRangeIsSmallAndSaidInSum) {
    QTemporaryDir dir;
    Request request = chart_request(4, 0, {}, "0:10000:10");
    request.chart->file = dir.filePath(QStringLiteral("calls.svg")).toStdString();
    ASSERT_EQ(write(request).status, kExitOk);
    QFile file(QString::fromStdString(request.chart->file));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The limit is 1 MB, a twentieth of what one mark per step would take.
    EXPECT_LT(file.size(), 1'000'000);
    QXmlStreamReader xml(&file);
    QString description;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("desc")) {
            description = xml.readElementText();
        }
    }
    // The length is limited too, because a screen reader would read out the whole description.
    EXPECT_LT(description.size(), 2000) << description.toStdString();
    // Every half minute KDD is cheapest alone for 24 seconds and then ties with 東京電話 for 6. That
    // makes 4 intervals a minute, 40,000 in 10,000 minutes, and 6 / 30 = 20% for 東京電話. The shares
    // add up to more than 100% because a tie counts for both.
    for (const char* words : {"40000区間", "001　KDD 100%", "0081 東京電話 20%", "0超～24秒"}) {
        EXPECT_TRUE(description.contains(QString::fromUtf8(words)))
            << words << " in " << description.toStdString();
    }
    // The strip shows KDD all along, 東京電話's ties in a thin band above it.
    const Drawing drawing = lay_out(model_of(request), 960, 600);
    std::vector<const Box*> pieces;
    for (const DrawnItem& item : drawing.items) {
        const Box* box = std::get_if<Box>(&item);
        // The tints of 東京電話 and KDD, the two carriers that share the strip here.
        if (box != nullptr && (box->fill == strip_fill(4) || box->fill == strip_fill(5))) {
            pieces.push_back(box);
        }
    }
    // Exactly two pieces, although there are 40,000 intervals.
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0]->fill, strip_fill(4));
    // The band of ties must be less than a quarter as tall as KDD's piece, so that it reads as an
    // addition to it.
    EXPECT_LT(pieces[0]->rect.height(), pieces[1]->rect.height() / 4);
}

// The distance from p to the segment from a to b, in pixels.
double distance_to_segment(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t =
        length2 == 0 ? 0 : std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0);
    const QPointF off = p - (a + t * ab);
    return std::hypot(off.x(), off.y());
}

// The distance from p to a polyline whose points go left to right, looking only at the segments
// that reach within `near` pixels of p's x (farther ones are farther than that anyway).
double distance_to_polyline(QPointF p, const std::vector<QPointF>& line, double near) {
    auto at = std::lower_bound(line.begin(), line.end(), p.x() - near,
                               [](QPointF point, double x) { return point.x() < x; });
    if (at != line.begin()) {
        --at;
    }
    double best = std::numeric_limits<double>::infinity();
    for (; at + 1 < line.end() && at->x() <= p.x() + near; ++at) {
        best = std::min(best, distance_to_segment(p, *at, *(at + 1)));
    }
    return best;
}

struct LineCase {
    const char* name;
    int u_far;
    const char* range;
    int width;
    int height;
};

TELVANA_TEST_PRINTS_NAME(LineCase)

class ChartLines : public ::testing::TestWithParam<LineCase> {};

// A line is drawn as its exact steps wherever they show and straight over steps finer than a
// pixel: the line drawn and the steps are nowhere more than a pixel apart, and no run of steps of
// under a pixel is left in (0 to 10000 minutes in whole minutes kept KDD's and 東京電話's steps of
// a quarter of a pixel at 1280 pixels wide and more, a 209 KB SVG at 1280x800, 447 KB at
// 4096x4096).
TEST_P(ChartLines, FollowTheStepsWithinAPixel) {
    const LineCase& c = GetParam();
    const ChartModel model = model_of(chart_request(c.u_far, 0, {}, c.range));
    const Drawing drawing = lay_out(model, c.width, c.height);
    int lines = 0;
    for (const DrawnItem& item : drawing.items) {
        const Stroke* stroke = std::get_if<Stroke>(&item);
        if (stroke == nullptr || !stroke->clipped) {
            continue;
        }
        ++lines;
        std::size_t comp = 0;
        while (comp < std::size_t(kCarriers) && line_colour(comp) != stroke->colour) {
            ++comp;
        }
        ASSERT_LT(comp, std::size_t(kCarriers));
        const std::vector<Step>& steps = model.lines[comp];
        const std::vector<QPointF>& drawn = stroke->points;
        ASSERT_GE(drawn.size(), 2u);
        ASSERT_NE(steps.front().charge, steps.back().charge);
        // The plot's scales, from where the line starts and ends.
        const double x_per_minute =
            (drawn.back().x() - drawn.front().x()) / (model.to - model.from);
        const double y_per_yen =
            (drawn.back().y() - drawn.front().y()) / (steps.back().charge - steps.front().charge);
        const auto point = [&](double minutes, double yen) {
            return QPointF(drawn.front().x() + (minutes - model.from) * x_per_minute,
                           drawn.front().y() + (yen - steps.front().charge) * y_per_yen);
        };
        std::vector<QPointF> exact{point(steps.front().from, steps.front().charge)};
        for (std::size_t i = 1; i < steps.size(); ++i) {
            exact.push_back(point(steps[i].from, steps[i - 1].charge));
            exact.push_back(point(steps[i].from, steps[i].charge));
        }
        exact.push_back(point(model.to, steps.back().charge));

        double farthest = 0;
        for (std::size_t i = 0; i + 1 < drawn.size(); ++i) {
            const QPointF piece = drawn[i + 1] - drawn[i];
            const int samples = 1 + int(std::hypot(piece.x(), piece.y()) * 4);
            for (int k = 0; k <= samples; ++k) {
                farthest = std::max(farthest,
                                    distance_to_polyline(drawn[i] + piece * k / samples, exact, 2));
            }
        }
        for (const QPointF& corner : exact) {
            farthest = std::max(farthest, distance_to_polyline(corner, drawn, 2));
        }
        EXPECT_LE(farthest, 1.0) << "comp " << comp;

        // Steps under a pixel both ways drawn as steps: a tread, a riser and a tread (or a riser,
        // a tread and a riser) in a row, each under a pixel long.
        const auto short_piece = [&](std::size_t i, bool tread) {
            const QPointF piece = drawn[i + 1] - drawn[i];
            return (tread ? piece.y() == 0 : piece.x() == 0) && std::abs(piece.x() + piece.y()) < 1;
        };
        for (std::size_t i = 0; i + 3 < drawn.size(); ++i) {
            for (const bool tread : {true, false}) {
                EXPECT_FALSE(short_piece(i, tread) && short_piece(i + 1, !tread) &&
                             short_piece(i + 2, tread))
                    << "comp " << comp << " at " << drawn[i + 1].x() << "," << drawn[i + 1].y();
            }
        }
    }
    EXPECT_GT(lines, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cli, ChartLines,
    ::testing::Values(LineCase{"TenMinutes", 1, "0:10:0.05", 960, 600},
                      LineCase{"TenThousand640", 1, "0:10000:1", 640, 400},
                      LineCase{"TenThousand1280", 1, "0:10000:1", 1280, 800},
                      LineCase{"TenThousand1920", 1, "0:10000:1", 1920, 1200},
                      LineCase{"TenThousandLargest", 1, "0:10000:1", 4096, 4096},
                      LineCase{"TenThousandFar", 6, "0:10000:1", 4096, 2000},
                      LineCase{"ThousandWholeSteps", 3, "0:1000:0.1", 4096, 4096}),
    CaseName());

struct LayoutCase {
    const char* name;
    int u_far;
    int u_zone;
    PlanRecord plans;
    const char* range;
    int width;
    int height;
};

TELVANA_TEST_PRINTS_NAME(LayoutCase)

class ChartLayout : public ::testing::TestWithParam<LayoutCase> {};

// Where a label may come out: its advance in the layout's font widened by a tenth and a half
// about its anchor (a viewer's other Japanese font, Noto Sans CJK JP, runs wider than IPAPGothic),
// from the font's ascent above the baseline to its descent below.
QRectF reach(const Label& label) {
    // Measured with the same font and weight the layout uses, as the width depends on both.
    const QFontMetricsF metrics(label_font(label.pixels, label.bold));
    const double width = metrics.horizontalAdvance(label.text) * 1.15;
    // The widening goes to the side where the text grows. A label with an advance of 100 counts as
    // 115 wide: anchored at its middle at x = 200 it reaches from 142.5 to 257.5, anchored at its
    // end from 85 to 200.
    const double left = label.anchor == Anchor::Start    ? label.at.x()
                        : label.anchor == Anchor::Middle ? label.at.x() - width / 2
                                                         : label.at.x() - width;
    // The label's y is its baseline, so the box starts one ascent above it.
    return QRectF(left, label.at.y() - metrics.ascent(), width,
                  metrics.ascent() + metrics.descent());
}

// As Chromium, rsvg and LibreOffice show the SVG with another font: no label runs into another
// or off the picture, and nothing is drawn of no size (LibreOffice shows a dashed path of no
// length as a dot).
TEST_P(ChartLayout, LabelsKeepApartWithinThePicture) {
    const LayoutCase& c = GetParam();
    const ChartModel model = model_of(chart_request(c.u_far, c.u_zone, c.plans, c.range));
    const Drawing drawing = lay_out(model, c.width, c.height);
    const QRectF picture(0, 0, c.width, c.height);
    // The plot keeps room for its figures; the legend went beside it when below it took too much
    // (at 320x240 the plot was 13.7 pixels tall, under a legend of four rows).
    EXPECT_TRUE(readable_at(model, c.width, c.height));
    const std::vector<const Label*> labels = labels_of(drawing);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const QRectF at = reach(*labels[i]);
        // No text too small to read: ties' names in the strip were 5.1 pixels.
        EXPECT_GE(labels[i]->pixels, 8) << labels[i]->text.toStdString();
        // The whole widened box has to lie inside, not just the anchor.
        EXPECT_TRUE(picture.contains(at)) << labels[i]->text.toStdString();
        // A space at either end shows as a gap where a line was wrapped.
        EXPECT_EQ(labels[i]->text, labels[i]->text.trimmed()) << labels[i]->text.toStdString();
        // Each pair is looked at once.
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            // Boxes that merely share an edge do not intersect, so labels may touch.
            EXPECT_FALSE(at.intersects(reach(*labels[j])))
                << labels[i]->text.toStdString() << " and " << labels[j]->text.toStdString();
        }
    }
    // In the SVG, coordinates to a hundredth.
    QXmlStreamReader xml(svg_bytes(drawing));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == QLatin1String("rect")) {
            // Rounded to a hundredth, a very thin box would come out as 0, so the written text is
            // checked and not the drawing's own number.
            EXPECT_NE(attribute(xml, "width"), QLatin1String("0"))
                << "x " << attribute(xml, "x").toStdString();
            EXPECT_NE(attribute(xml, "height"), QLatin1String("0"))
                << "x " << attribute(xml, "x").toStdString();
        } else if (xml.name() == QLatin1String("path")) {
            // Dropping the leading M and splitting at " L" leaves the points as texts.
            const QStringList points = attribute(xml, "d").mid(1).split(QStringLiteral(" L"));
            // If the first point occurs as often as there are points, they are all the same and
            // the path has no length. "M1,2 L1,2" gives two points and a count of 2, which fails;
            // a path of one point fails as well.
            EXPECT_LT(points.count(points.front()), points.size())
                << "a path of no length: " << attribute(xml, "d").toStdString();
        }
    }
    EXPECT_FALSE(xml.hasError());
}

// Every size here has to pass readable_at too, so a change that needs more room shows up first in
// the tight ones: 320 by 240, 600 by 200 and 200 by 600. The many plans add long legend entries,
// and the long ranges add wide tick figures.
INSTANTIATE_TEST_SUITE_P(
    Cli, ChartLayout,
    ::testing::Values(
        LayoutCase{"Adjacent", 1, 0, {}, "0:10:0.05", 960, 600},
        LayoutCase{"Adjacent640", 1, 0, {}, "0:10:0.05", 640, 480},
        LayoutCase{"ManyPlans", 1, 0, {15, 2, 15, 0, 99, 15, 10, 0}, "0:30:0.1", 960, 600},
        LayoutCase{"ManyPlans640", 1, 0, {15, 1, 15, 5, 99, 15, 10, 0}, "0:10:0.05", 640, 480},
        LayoutCase{"FarNight", 6, 2, {}, "0:20:0.05", 960, 600},
        LayoutCase{"FarNight640", 6, 2, {}, "0:20:0.05", 640, 480},
        LayoutCase{"Small", 1, 0, {0, 0, 0, 0, 99, 0, 0, 1}, "0:5:0.05", 400, 300},
        LayoutCase{"Large", 3, 1, {40, 0, 0, 0, 0, 0, 0, 0}, "0:60:0.1", 1920, 1080},
        LayoutCase{"Tall", 0, 0, {}, "0:10:0.05", 300, 900},
        LayoutCase{"TenThousandMinutes", 4, 0, {}, "0:10000:10", 960, 600},
        LayoutCase{"Smallest", 0, 0, {}, "0:10:1", 320, 240},
        LayoutCase{"SmallestHour", 0, 0, {}, "0:60:0.5", 320, 240},
        LayoutCase{"SmallestTies", 1, 0, {0, 0, 0, 0, 99, 0, 0, 0}, "0:10:0.05", 320, 240},
        LayoutCase{"SmallestManyPlans", 1, 0, {15, 2, 15, 5, 99, 15, 10, 0}, "0:30:0.1", 320, 240},
        LayoutCase{"WideAndLow", 0, 0, {}, "0:60:0.5", 600, 200},
        LayoutCase{"NarrowAndHigh", 1, 0, {0, 0, 0, 0, 99, 0, 0, 0}, "0:10:0.05", 200, 600}),
    CaseName());

struct ExtremeCase {
    const char* name;
    int u_far;
    const char* range;
};

TELVANA_TEST_PRINTS_NAME(ExtremeCase)

class ChartExtremes : public ::testing::TestWithParam<ExtremeCase> {};

// Ranges at the edges of what a chart takes are drawn, and drawing them ends.
TEST_P(ChartExtremes, AreDrawn) {
    const ExtremeCase& c = GetParam();
    QTemporaryDir dir;
    Request request = chart_request(c.u_far, 0, {}, c.range);
    request.chart->file = dir.filePath(QStringLiteral("calls.png")).toStdString();
    // PNG makes the test go through the painter and not just the layout.
    request.chart->format = ChartFormat::Png;
    request.chart->width = 400; // small, with room for figures of 13 digits
    request.chart->height = 300;
    const Written written = write(request);
    ASSERT_EQ(written.status, kExitOk) << written.err;
    EXPECT_EQ(QImage(QString::fromStdString(request.chart->file)).size(), QSize(400, 300));
}

// Near 1e12 neighbouring doubles are about 0.00012 apart, so FarOutTinySpan spans only some eight
// of them and its step of 0.0001 is smaller than the gap. Adding such a step can leave a number
// unchanged, which is how a loop over it could run for ever.
INSTANTIATE_TEST_SUITE_P(Cli, ChartExtremes,
                         ::testing::Values(ExtremeCase{"FarOutTinySpan", 0,
                                                       "999999999999:999999999999.001:0.0001"},
                                           ExtremeCase{"NegativeOnly", 3, "-5:-1:1"},
                                           ExtremeCase{"ManySteps", 6, "0:2000:100"}),
                         CaseName());

// The program's road: run() reads the range in the locale and hands the chart to the maker, which
// writes the minute ticks in that locale; without a maker the chart is refused.
TEST(ChartRun, GoesThroughTheMakerInTheLocale) {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("calls.svg")).toStdString();
    const std::vector<std::string> args = {"--chart", path, "--range", "0:2:0,5"};
    const QLocale german(QLocale::German, QLocale::Germany);
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const auto maker = [](const Request& request, std::istream&, std::ostream& errors,
                          const QLocale& locale) { return write_chart(request, errors, locale); };
    EXPECT_EQ(run(args, in, out, err, german, false, maker), kExitOk) << err.str();
    EXPECT_EQ(out.str(), "");
    const QString texts = svg_texts(QString::fromStdString(path));
    EXPECT_TRUE(texts.contains(QStringLiteral("0,4"))) << texts.toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("0.4"))) << texts.toStdString();

    QFile::remove(QString::fromStdString(path));
    std::ostringstream refused;
    EXPECT_EQ(run(args, in, out, refused, german), kExitFailure);
    EXPECT_EQ(refused.str(), "telvana-calc: this program cannot draw charts\n");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

// ----- failures -------------------------------------------------------------------------------

// A size too small to show the chart readably is refused as a bad command line, naming the
// smallest of its shape that is read, which is then drawn; nothing is written.
TEST(ChartSize, TooSmallIsRefusedNamingTheSmallestThatWorks) {
    QTemporaryDir dir;
    Request request = chart_request(1, 0, {}, "0:10:0.05");
    request.chart->file = dir.filePath(QStringLiteral("calls.png")).toStdString();
    request.chart->format = ChartFormat::Png;
    request.chart->width = 200;
    request.chart->height = 200;
    const Written refused = write(request);
    EXPECT_EQ(refused.status, kExitUsage);
    const std::string start = "telvana-calc: --size 200x200 is too small for this chart to be "
                              "read; the smallest of its shape is ";
    // Fatal, because the code below reads the message from the end of this prefix on.
    ASSERT_EQ(refused.err.rfind(start, 0), 0u) << refused.err;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(request.chart->file)));
    int side = 0;
    // The suggested size is read from the message itself, so the test holds no figure that would
    // change with the fonts.
    ASSERT_EQ(std::sscanf(refused.err.c_str() + start.size(), "%dx", &side), 1) << refused.err;
    // The request was square, so the suggestion has to be square too, with nothing after it but
    // the line end.
    EXPECT_EQ(refused.err.substr(start.size()),
              std::to_string(side) + "x" + std::to_string(side) + "\n");
    const ChartModel model = model_of(request);
    // One pixel less on both sides must be too small, which proves that the suggestion is the
    // smallest.
    EXPECT_FALSE(readable_at(model, side - 1, side - 1));
    request.chart->width = side;
    request.chart->height = side;
    // Following the advice has to work: the same request at that size is drawn.
    const Written drawn = write(request);
    EXPECT_EQ(drawn.status, kExitOk) << drawn.err;
    EXPECT_EQ(QImage(QString::fromStdString(request.chart->file)).size(), QSize(side, side));
}

enum class Fault {
    None,
    FileSizeLimit, // writes beyond 1000 bytes fail, for root too
};

struct FailureCase {
    const char* name;
    const char* file; // relative to a fresh folder holding "old.svg" and the file "plain"
    // What is made to go wrong around the write. None means that the path itself is the cause.
    Fault fault;
    const char* err_holds;
    const char* err_holds_on_windows; // the system's own words there, in any case
};

TELVANA_TEST_PRINTS_NAME(FailureCase)

class ChartWriteFails : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ChartWriteFails, WithTheCauseAndTheOldFileAsItWas) {
    const FailureCase& c = GetParam();
#ifdef Q_OS_UNIX
#else
    if (c.fault != Fault::None) {
        GTEST_SKIP() << "no file size limits here";
    }
#endif
    QTemporaryDir dir;
    const QString old_path = dir.filePath(QStringLiteral("old.svg"));
    {
        QFile old(old_path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the old chart");
        QFile plain(dir.filePath(QStringLiteral("plain")));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    }
#ifdef Q_OS_UNIX
    rlimit file_size{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &file_size), 0);
    const rlimit unlimited = file_size;
    if (c.fault == Fault::FileSizeLimit) {
        std::signal(SIGXFSZ, SIG_IGN); // a write beyond the limit fails instead of ending the test
        file_size.rlim_cur = 1000;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &file_size), 0);
    }
#endif
    Request request = chart_request(0, 0, {}, "0:3:0.5");
    request.chart->file = dir.filePath(QString::fromUtf8(c.file)).toStdString();
    const Written written = write(request);
#ifdef Q_OS_UNIX
    setrlimit(RLIMIT_FSIZE, &unlimited);
#endif

    EXPECT_EQ(written.status, kExitFailure);
    EXPECT_NE(written.err.find("cannot write the chart \"" + request.chart->file + "\": "),
              std::string::npos)
        << written.err;
#ifdef Q_OS_WIN
    EXPECT_TRUE(QString::fromStdString(written.err)
                    .contains(QLatin1String(c.err_holds_on_windows), Qt::CaseInsensitive))
        << written.err;
#else
    EXPECT_NE(written.err.find(c.err_holds), std::string::npos) << written.err;
#endif
    QFile old(old_path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("the old chart"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2)
        << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(Cli, ChartWriteFails,
                         ::testing::Values(FailureCase{"FolderMissing", "no-such-folder/calls.svg",
                                                       Fault::None, "No such file", "path"},
                                           FailureCase{"FolderIsAFile", "plain/calls.svg",
                                                       Fault::None, "Not a directory", "path"},
                                           FailureCase{"WriteFailsHalfway", "old.svg",
                                                       Fault::FileSizeLimit, "too large", ""}),
                         CaseName());

struct ModelErrorCase {
    const char* name;
    const char* range;
    const char* err_holds;
};

TELVANA_TEST_PRINTS_NAME(ModelErrorCase)

class ChartRangeRefused : public ::testing::TestWithParam<ModelErrorCase> {};

TEST_P(ChartRangeRefused, AsAUsageError) {
    const ModelErrorCase& c = GetParam();
    // range_of would report a range the parser refuses, so these ranges are valid as such, and the
    // refusal comes from chart_model.
    const Outcome<ChartModel> model = chart_model(chart_request(0, 0, {}, c.range), kC);
    ASSERT_TRUE(cli_test::Refused(model));
    EXPECT_EQ(std::get<Error>(model).status, kExitUsage);
    EXPECT_NE(std::get<Error>(model).message.find(c.err_holds), std::string::npos)
        << std::get<Error>(model).message;
}

// NoSpan is a good range of one point elsewhere, but a chart needs a width. TooWide is one minute
// over the limit. TooFarOut spans just 1000 minutes, so it is refused for where it lies and not
// for its width.
INSTANTIATE_TEST_SUITE_P(
    Cli, ChartRangeRefused,
    ::testing::Values(ModelErrorCase{"NoSpan", "3:3:1", "TO above FROM"},
                      ModelErrorCase{"TooWide", "0:10001:100", "at most 10000 minutes"},
                      ModelErrorCase{"TooFarOut", "1e13:1.0000000001e13:1", "within"}),
    CaseName());

// ----- options --------------------------------------------------------------------------------

struct OptionCase {
    const char* name;
    std::vector<std::string> args;
    // A refused case ends after its message is checked, so the format and size given for it are
    // not looked at.
    const char* err_holds; // nullptr: accepted
    ChartFormat format;
    int width;
    int height;
};

TELVANA_TEST_PRINTS_NAME(OptionCase)

class ChartOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(ChartOptions, AreReadOrRefused) {
    const OptionCase& c = GetParam();
    const Outcome<Request> parsed = parse_arguments(c.args, kC);
    if (c.err_holds != nullptr) {
        ASSERT_TRUE(cli_test::Refused(parsed));
        EXPECT_EQ(std::get<Error>(parsed).status, kExitUsage);
        EXPECT_NE(std::get<Error>(parsed).message.find(c.err_holds), std::string::npos)
            << std::get<Error>(parsed).message;
        return;
    }
    ASSERT_TRUE(cli_test::Holds(parsed));
    const Request& request = std::get<Request>(parsed);
    EXPECT_EQ(request.action, Action::Chart);
    // Both are optional, and the lines below dereference the chart.
    ASSERT_TRUE(request.chart && request.range);
    EXPECT_EQ(request.chart->format, c.format);
    EXPECT_EQ(request.chart->width, c.width);
    EXPECT_EQ(request.chart->height, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Cli, ChartOptions,
    ::testing::Values(
        OptionCase{"SvgDefaultSize",
                   {"--chart", "a.svg", "--range", "0:10:1"},
                   nullptr,
                   ChartFormat::Svg,
                   960,
                   600},
        OptionCase{"PngUpperCaseWithSize",
                   {"--chart=A.PNG", "--size=1280x720", "--range=0:10:1", "--distance", "1"},
                   nullptr,
                   ChartFormat::Png,
                   1280,
                   720},
        OptionCase{"FullWidthSizeAndTimesSign",
                   {"--chart", "a.png", "--size", "２００×４０９６", "--range", "0:1:1"},
                   nullptr,
                   ChartFormat::Png,
                   200,
                   4096},
        // --format chooses, whatever the name ends in; with - the chart goes to standard output.
        OptionCase{"FormatOverridesTheEnding",
                   {"--chart", "a.svg", "--format", "PNG", "--range", "0:1:1"},
                   nullptr,
                   ChartFormat::Png,
                   960,
                   600},
        OptionCase{"FormatForAnyName",
                   {"--chart", "/dev/stdout", "--format=svg", "--range", "0:1:1"},
                   nullptr,
                   ChartFormat::Svg,
                   960,
                   600},
        OptionCase{"StandardOutput",
                   {"--chart", "-", "--format", "png", "--range", "0:1:1"},
                   nullptr,
                   ChartFormat::Png,
                   960,
                   600},
        OptionCase{"StandardOutputWithoutFormat",
                   {"--chart", "-", "--range", "0:1:1"},
                   "--chart - writes the chart to standard output; give its format with --format "
                   "svg or --format png",
                   ChartFormat::Svg,
                   0,
                   0},
        OptionCase{"UnknownFormat",
                   {"--chart", "a.svg", "--format", "jpeg", "--range", "0:1:1"},
                   "--format \"jpeg\" is neither svg nor png",
                   ChartFormat::Svg,
                   0,
                   0},
        OptionCase{"FormatTwice",
                   {"--chart", "a.svg", "--format", "svg", "--format", "png", "--range", "0:1:1"},
                   "--format given more than once",
                   ChartFormat::Svg,
                   0,
                   0},
        OptionCase{"FormatWithoutChart",
                   {"--range", "0:1:1", "--format", "svg"},
                   "--format goes with --chart FILE",
                   ChartFormat::Svg,
                   0,
                   0},
        OptionCase{"OtherSuffix",
                   {"--chart", "a.jpg", "--range", "0:1:1"},
                   "must end in .svg",
                   ChartFormat::Svg,
                   0,
                   0},
        OptionCase{"SuffixAlone",
                   {"--chart", "svg", "--range", "0:1:1"},
                   "\"svg\"",
                   ChartFormat::Svg,
                   0,
                   0},
        OptionCase{"ControlCharacterShownEscaped",
                   {"--chart", "a\nb", "--range", "0:1:1"},
                   "\"a\\nb\"",
                   ChartFormat::Svg,
                   0,
                   0},
        OptionCase{"SizeTooSmall",
                   {"--chart", "a.svg", "--size", "199x600", "--range", "0:1:1"},
                   "from 200 to 4096",
                   ChartFormat::Svg,
                   0,
                   0},
        OptionCase{"SizeTooLarge",
                   {"--chart", "a.svg", "--size", "960x4097", "--range", "0:1:1"},
                   "size \"960x4097\" is out of range",
                   ChartFormat::Svg,
                   0,
                   0},
        OptionCase{"SizeNotWxH",
                   {"--chart", "a.svg", "--size", "960", "--range", "0:1:1"},
                   "WIDTHxHEIGHT",
                   ChartFormat::Svg,
                   0,
                   0},
        OptionCase{"SizeNegative",
                   {"--chart", "a.svg", "--size", "-960x600", "--range", "0:1:1"},
                   "WIDTHxHEIGHT",
                   ChartFormat::Svg,
                   0,
                   0},
        OptionCase{"NoRange", {"--chart", "a.svg"}, "--range FROM:TO:STEP", ChartFormat::Svg, 0, 0},
        OptionCase{"SizeWithoutChart",
                   {"3", "--size", "960x600"},
                   "--size goes with --chart",
                   ChartFormat::Svg,
                   0,
                   0},
        OptionCase{"MinutesBesideChart",
                   {"3", "--chart", "a.svg", "--range", "0:1:1"},
                   "unexpected argument \"3\"",
                   ChartFormat::Svg,
                   0,
                   0},
        OptionCase{"ChartTwice",
                   {"--chart", "a.svg", "--chart", "b.svg", "--range", "0:1:1"},
                   "--chart given more than once",
                   ChartFormat::Svg,
                   0,
                   0},
        OptionCase{"BatchBesideChart",
                   {"--batch", "--chart", "a.svg", "--range", "0:1:1"},
                   "--batch",
                   ChartFormat::Svg,
                   0,
                   0},
        OptionCase{"BadRange",
                   {"--chart", "a.svg", "--range", "0:1:0"},
                   "STEP must be above 0",
                   ChartFormat::Svg,
                   0,
                   0}),
    CaseName());

// ----- --range FROM:TO:STEP ---------------------------------------------------------------------

struct RangeCase {
    const char* name;
    const char* text;
    QLocale::Language language;
    // The number of call lengths from FROM on, counting FROM itself.
    std::size_t count; // 0: refused
    double last;
};

TELVANA_TEST_PRINTS_NAME(RangeCase)

class RangeRead : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeRead, GivesTheCallLengths) {
    const RangeCase& c = GetParam();
    const Outcome<Range> range = parse_range(c.text, QLocale(c.language));
    // A refused case leaves `last` unused; its 0 is not an expectation.
    if (c.count == 0) {
        ASSERT_TRUE(cli_test::Refused(range));
        EXPECT_EQ(std::get<Error>(range).status, kExitUsage);
        return;
    }
    ASSERT_TRUE(cli_test::Holds(range));
    const Range& r = std::get<Range>(range);
    EXPECT_EQ(r.count, c.count);
    // The first length must be FROM exactly, without any rounding.
    EXPECT_SAME_DOUBLE(range_point(r, 0), r.from);
    EXPECT_SAME_DOUBLE(range_point(r, r.count - 1), c.last);
}

// Tenths has 10 / 0.05 = 200 steps and so 201 lengths. For 0:0.3:0.1 the division gives slightly
// less than 3 in doubles and 3 × 0.1 slightly more than 0.3, yet the range must have four lengths
// and end on 0.3 itself. For 0:1:0.3 the last length is 3 × 0.3, which is 0.8999999999999999 as a
// double; the next would be past TO, and TO is not added.
INSTANTIATE_TEST_SUITE_P(
    Cli, RangeRead,
    ::testing::Values(RangeCase{"Tenths", "0:10:0.05", QLocale::C, 201, 10},
                      RangeCase{"LastIsToDespiteRounding", "0:0.3:0.1", QLocale::C, 4, 0.3},
                      RangeCase{"StepBeyondTo", "0:1:0.3", QLocale::C, 4, 0.8999999999999999},
                      RangeCase{"OnePoint", "2:2:1", QLocale::C, 1, 2},
                      RangeCase{"CommaLocaleFullWidth", "０：１，５：０，５", QLocale::German, 4,
                                1.5},
                      RangeCase{"StepZero", "0:1:0", QLocale::C, 0, 0},
                      RangeCase{"FromAboveTo", "2:1:1", QLocale::C, 0, 0},
                      RangeCase{"NotANumber", "0:x:1", QLocale::C, 0, 0},
                      RangeCase{"TwoFields", "0:1", QLocale::C, 0, 0},
                      RangeCase{"TooManyRows", "0:1000000:1", QLocale::C, 0, 0},
                      RangeCase{"Infinite", "0:inf:1", QLocale::C, 0, 0}),
    CaseName());

} // namespace
