// telvana-calc --chart: the steps against the engine, the texts, the pictures, the options and the
// failures that must leave an existing file alone.

#include "cli/calc_cli.h"
#include "cli/chart.h"
#include "cli/cli_text.h"
#include "cli/range.h"
#include "cli_test_support.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <cmath>
#include <csignal>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace telvana;
using namespace telvana::cli;
using cli_test::bits;
using cli_test::CaseName;

const QLocale kC(QLocale::C);

// Painting needs a GUI application; off-screen unless the run chose a platform.
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        app_ = new QGuiApplication(argc_, argv_);
    }
    void TearDown() override { delete app_; }

private:
    int argc_ = 1;
    char name_[16] = "test_chart";
    char* argv_[2] = {name_, nullptr};
    QGuiApplication* app_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const gui_environment =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

Range range_of(const std::string& text) {
    const Outcome<Range> range = parse_range(text, kC);
    if (const Error* error = std::get_if<Error>(&range)) {
        ADD_FAILURE() << error->message;
        return Range{0, 1, 1, 2};
    }
    return std::get<Range>(range);
}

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

ChartModel model_of(const Request& request) {
    const Outcome<ChartModel> model = chart_model(request, kC);
    if (const Error* error = std::get_if<Error>(&model)) {
        ADD_FAILURE() << error->message;
        return ChartModel{};
    }
    return std::get<ChartModel>(model);
}

double engine(const Request& request, double minutes, std::size_t comp) {
    return cli_test::engine_charge(minutes, request.u_far, request.u_zone, request.plans)[comp];
}

// The charge the model draws at a call length.
double drawn(const std::vector<Step>& steps, double minutes) {
    double charge = steps.front().charge;
    for (const Step& step : steps) {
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
        ASSERT_FALSE(steps.empty());
        EXPECT_SAME_DOUBLE(steps.front().from, request.range->from) << "comp " << comp;
        EXPECT_SAME_DOUBLE(steps.front().charge, engine(request, request.range->from, comp));
        for (std::size_t i = 1; i < steps.size(); ++i) {
            const double at = steps[i].from;
            const double before = std::nextafter(at, -std::numeric_limits<double>::infinity());
            ASSERT_LT(steps[i - 1].from, at) << "comp " << comp << ", step " << i;
            EXPECT_NE(steps[i - 1].charge, steps[i].charge) << "comp " << comp << ", step " << i;
            EXPECT_SAME_DOUBLE(engine(request, at, comp), steps[i].charge)
                << "comp " << comp << " at " << telvana_test::describe(at);
            EXPECT_SAME_DOUBLE(engine(request, before, comp), steps[i - 1].charge)
                << "comp " << comp << " just below " << telvana_test::describe(at);
        }
        const double from_second = std::floor(model.from * 60);
        for (double second = from_second; second / 60 <= model.to; second += 1) {
            for (const double past : {0.0, 1e-12, 1e-10, 1e-9, 3e-9, 1e-8, 3e-8, 1e-7, 0.3, 0.7}) {
                const double minutes = second / 60 + past;
                if (minutes < model.from || minutes > model.to) {
                    continue;
                }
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
    const std::string coarse_range = detail::shortest_text(fine.range->from) + ":" +
                                     detail::shortest_text(fine.range->to) + ":" +
                                     detail::shortest_text(fine.range->to - fine.range->from);
    const Request coarse = chart_request(c.u_far, c.u_zone, c.plans, coarse_range);
    const ChartModel a = model_of(fine);
    const ChartModel b = model_of(coarse);
    for (std::size_t comp = 0; comp < 6; ++comp) {
        ASSERT_EQ(a.lines[comp].size(), b.lines[comp].size()) << "comp " << comp;
        for (std::size_t i = 0; i < a.lines[comp].size(); ++i) {
            EXPECT_SAME_DOUBLE(a.lines[comp][i].from, b.lines[comp][i].from);
            EXPECT_SAME_DOUBLE(a.lines[comp][i].charge, b.lines[comp][i].charge);
        }
    }
}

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
    ASSERT_EQ(ntt.size(), 5u);
    const double charges[] = {0, 10, 20, 30, 40};
    for (std::size_t i = 0; i < ntt.size(); ++i) {
        EXPECT_SAME_DOUBLE(ntt[i].charge, charges[i]);
    }
    EXPECT_SAME_DOUBLE(ntt[0].from, 0.0);
    for (std::size_t i = 1; i < ntt.size(); ++i) {
        const double unit_start = 1.5 * static_cast<double>(i - 1);
        EXPECT_GT(ntt[i].from, unit_start) << i;
        EXPECT_LT(ntt[i].from, unit_start + 1e-7) << i;
    }
    const std::vector<Step>& tokyo = model.lines[4];
    ASSERT_GE(tokyo.size(), 4u);
    EXPECT_SAME_DOUBLE(tokyo[1].charge, 9.0);
    EXPECT_SAME_DOUBLE(tokyo[2].charge, 7.2);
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

    const ChartModel planned = model_of(chart_request(3, 0, {0, 0, 0, 3, 99, 0, 0, 4}, "0:10:1"));
    for (const QString& name :
         {QStringLiteral("だんぜん昼割"), QStringLiteral("2年～3年（0088日本テレコム 年々割引）"),
          QStringLiteral("2年～3年（0077第二電電 だんぜん年割）")}) {
        EXPECT_TRUE(planned.plans.contains(name)) << planned.plans.toStdString();
    }
}

struct Written {
    int status;
    std::string err;
};

Written write(const Request& request) {
    std::ostringstream err;
    const int status = write_chart(request, err, kC);
    return {status, err.str()};
}

// The texts of an SVG's <title> and <text> elements, in document order.
QString svg_texts(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QXmlStreamReader xml(&file);
    QString texts;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            (xml.name() == QLatin1String("text") || xml.name() == QLatin1String("title"))) {
            texts += xml.readElementText() + QLatin1Char('|');
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return texts.remove(QStringLiteral("|"));
}

TEST(ChartFile, SvgHoldsTheTitleAndEveryCarrier) {
    if (!TELVANA_SVG_CHARTS) {
        GTEST_SKIP() << "built without Qt Svg";
    }
    QTemporaryDir dir;
    Request request = chart_request(0, 0, {0, 0, 0, 0, 99, 0, 0, 0}, "0:10:0.05");
    request.chart->file = dir.filePath(QStringLiteral("calls.svg")).toStdString();
    request.chart->width = 1200;
    request.chart->height = 700;
    const Written written = write(request);
    ASSERT_EQ(written.status, kExitOk) << written.err;

    const QString texts = svg_texts(QString::fromStdString(request.chart->file));
    for (const char* text : {"通話料金　市内　平日昼間", "プラン: だんぜん昼割", "NTT",
                             "0088 日本テレコム", "0077 DDI", "0070 テレウェイ", "0081 東京電話",
                             "001\u3000KDD", "料金（円）", "通話時間（分）"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text)))
            << text << " in " << texts.toStdString();
    }
    QFile file(QString::fromStdString(request.chart->file));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("viewBox=\"0 0 1200 700\""));
}

// The PNG has the requested size, is not blank, and shows the colour of every line it draws.
TEST(ChartFile, PngHasTheSizeAndTheLines) {
    QTemporaryDir dir;
    Request request = chart_request(2, 1, {}, "0:6:0.1");
    request.chart->file = dir.filePath(QStringLiteral("calls.png")).toStdString();
    request.chart->format = ChartFormat::Png;
    request.chart->width = 800;
    request.chart->height = 500;
    const Written written = write(request);
    ASSERT_EQ(written.status, kExitOk) << written.err;

    const QImage image(QString::fromStdString(request.chart->file), "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 800);
    EXPECT_EQ(image.height(), 500);
    const ChartModel model = model_of(request);
    const QColor colours[] = {QColor(0x00, 0x00, 0x00), QColor(0xE6, 0x9F, 0x00),
                              QColor(0x56, 0xB4, 0xE9), QColor(0x00, 0x9E, 0x73),
                              QColor(0x00, 0x72, 0xB2), QColor(0xCC, 0x79, 0xA7)};
    bool seen[6] = {};
    long inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            inked += pixel != QColor(Qt::white);
            for (std::size_t comp = 0; comp < 6; ++comp) {
                const QColor& c = colours[comp];
                seen[comp] = seen[comp] || (std::abs(pixel.red() - c.red()) < 24 &&
                                            std::abs(pixel.green() - c.green()) < 24 &&
                                            std::abs(pixel.blue() - c.blue()) < 24);
            }
        }
    }
    EXPECT_GT(inked, 800 * 500 / 50) << "the picture is almost blank";
    for (std::size_t comp = 0; comp < 6; ++comp) {
        if (model.same_as[comp] == comp) {
            EXPECT_TRUE(seen[comp]) << "no pixel of carrier " << comp << "'s colour";
        }
    }
}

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
    request.chart->format = ChartFormat::Png;
    request.chart->width = kChartSideMin;
    request.chart->height = kChartSideMin;
    const Written written = write(request);
    ASSERT_EQ(written.status, kExitOk) << written.err;
    EXPECT_EQ(QImage(QString::fromStdString(request.chart->file)).size(),
              QSize(kChartSideMin, kChartSideMin));
}

INSTANTIATE_TEST_SUITE_P(Cli, ChartExtremes,
                         ::testing::Values(ExtremeCase{"FarOutTinySpan", 0,
                                                       "999999999999:999999999999.001:0.0001"},
                                           ExtremeCase{"NegativeOnly", 3, "-5:-1:1"},
                                           ExtremeCase{"ManySteps", 6, "0:2000:100"}),
                         CaseName());

// The program's road: run() reads the range in the locale and hands the chart to the maker, which
// writes the minute ticks in that locale; without a maker the chart is refused.
TEST(ChartRun, GoesThroughTheMakerInTheLocale) {
    if (!TELVANA_SVG_CHARTS) {
        GTEST_SKIP() << "built without Qt Svg";
    }
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("calls.svg")).toStdString();
    const std::vector<std::string> args = {"--chart", path, "--range", "0:2:0,5"};
    const QLocale german(QLocale::German, QLocale::Germany);
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(run(args, in, out, err, german, false, write_chart), kExitOk) << err.str();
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

// A build without Qt Svg refuses an SVG chart with the reason, and writes nothing.
TEST(ChartFile, SvgWithoutQtSvgIsRefused) {
    if (TELVANA_SVG_CHARTS) {
        GTEST_SKIP() << "built with Qt Svg";
    }
    QTemporaryDir dir;
    Request request = chart_request(0, 0, {}, "0:3:0.5");
    request.chart->file = dir.filePath(QStringLiteral("calls.svg")).toStdString();
    const Written written = write(request);
    EXPECT_EQ(written.status, kExitUsage);
    EXPECT_NE(written.err.find("built without Qt Svg"), std::string::npos) << written.err;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(request.chart->file)));
}

// ----- failures -------------------------------------------------------------------------------

enum class Fault {
    None,
    ReadOnlyFolder, // which root ignores
    FileSizeLimit,  // writes beyond 1000 bytes fail, for root too
};

struct FailureCase {
    const char* name;
    const char* file; // relative to a fresh folder holding "old.svg" and the file "plain"
    Fault fault;
    const char* err_holds;
    const char* err_holds_on_windows; // the system's own words there, in any case
};

TELVANA_TEST_PRINTS_NAME(FailureCase)

class ChartWriteFails : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ChartWriteFails, WithTheCauseAndTheOldFileAsItWas) {
    const FailureCase& c = GetParam();
#ifdef Q_OS_UNIX
    if (c.fault == Fault::ReadOnlyFolder && geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
#else
    if (c.fault != Fault::None) {
        GTEST_SKIP() << "no read-only folders or file size limits here";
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
    if (c.fault == Fault::ReadOnlyFolder) {
        ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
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
    if (!TELVANA_SVG_CHARTS) {
        request.chart->format = ChartFormat::Png; // the name is what the failure is about
    }
    const Written written = write(request);
#ifdef Q_OS_UNIX
    setrlimit(RLIMIT_FSIZE, &unlimited);
#endif
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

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
                                           FailureCase{"FolderReadOnly", "old.svg",
                                                       Fault::ReadOnlyFolder, "ermission", ""},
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
    const Outcome<ChartModel> model = chart_model(chart_request(0, 0, {}, c.range), kC);
    ASSERT_TRUE(cli_test::Refused(model));
    EXPECT_EQ(std::get<Error>(model).status, kExitUsage);
    EXPECT_NE(std::get<Error>(model).message.find(c.err_holds), std::string::npos)
        << std::get<Error>(model).message;
}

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
                   "\"960x4097\"",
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
    std::size_t count; // 0: refused
    double last;
};

TELVANA_TEST_PRINTS_NAME(RangeCase)

class RangeRead : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeRead, GivesTheCallLengths) {
    const RangeCase& c = GetParam();
    const Outcome<Range> range = parse_range(c.text, QLocale(c.language));
    if (c.count == 0) {
        ASSERT_TRUE(cli_test::Refused(range));
        EXPECT_EQ(std::get<Error>(range).status, kExitUsage);
        return;
    }
    ASSERT_TRUE(cli_test::Holds(range));
    const Range& r = std::get<Range>(range);
    EXPECT_EQ(r.count, c.count);
    EXPECT_SAME_DOUBLE(range_point(r, 0), r.from);
    EXPECT_SAME_DOUBLE(range_point(r, r.count - 1), c.last);
}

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
