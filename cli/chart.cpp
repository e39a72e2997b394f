#include "cli/chart.h"

#include "cli/chart_drawing.h"
#include "cli/cheapest.h"
#include "cli/cli_text.h"
#include "cli/range.h"
#include "cli/run.h"
#include "cli/translate.h"

#include "engine/names.h"
#include "engine/plan.h"
#include "platform/numtext.h"

#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#ifdef _WIN32
#include <QSaveFile>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace telvana::cli {

namespace {

#ifndef _WIN32
// The permissions of the file replaced, or those a new file gets (0666 less the umask).
mode_t mode_for(const std::string& path) {
    struct stat old {};
    if (stat(path.c_str(), &old) == 0) {
        return old.st_mode & 07777;
    }
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Writes all of bytes to fd; 0, or the cause (an errno value) when a write fails.
int write_all(int fd, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t count =
            ::write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return count < 0 ? errno : EIO;
        }
        done += count;
    }
    return 0;
}
#endif

// Writes bytes to path, beside the file first and renamed over it only when complete, so that a
// failed write leaves the old file as it was; the cause when it fails.
std::optional<std::string> write_replacing(const std::string& path, const QByteArray& bytes) {
#ifdef _WIN32
    // Windows names come from the wide command line as UTF-8.
    QSaveFile file(texts::from_utf8(path));
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    for (qint64 done = 0; written && done < bytes.size();) {
        const qint64 count = file.write(bytes.constData() + done, bytes.size() - done);
        written = count > 0;
        done += count;
    }
    if (!written || !file.commit()) {
        return file.errorString().toStdString();
    }
    return std::nullopt;
#else
    // The name is used as the bytes given: it need not be UTF-8 (a name from a Windows archive),
    // and a name in Unicode would not give those bytes back.
    const std::size_t slash = path.rfind('/');
    std::string temporary =
        (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) +
        ".telvana-chart-XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        return std::string(std::strerror(errno));
    }
    const auto fail = [&](int cause) {
        close(fd);
        unlink(temporary.c_str());
        return std::optional<std::string>(std::strerror(cause));
    };
    if (fchmod(fd, mode_for(path)) != 0) {
        return fail(errno);
    }
    if (const int cause = write_all(fd, bytes); cause != 0) {
        return fail(cause);
    }
    if (fsync(fd) != 0) {
        return fail(errno);
    }
    if (close(fd) != 0) {
        const int cause = errno;
        unlink(temporary.c_str());
        return std::string(std::strerror(cause));
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int cause = errno;
        unlink(temporary.c_str());
        return std::string(std::strerror(cause));
    }
    return std::nullopt;
#endif
}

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

// In words, for the SVG's description: the bands, plans and tariff date, the lines, and the
// cheapest carriers interval by interval.
QString describe(const ChartModel& model) {
    const QString from = write_number(model.from, model.locale);
    const QString to = write_number(model.to, model.locale);
    QString text =
        QStringLiteral("%1、%2、%3。利用時間%4分から%5分までの6社の通話料金を階段状の線で示す。")
            .arg(model.title, model.plans, QString::fromUtf8(kTariffDate), from, to);
    QStringList groups;
    for (std::size_t comp = 0; comp < model.names.size(); ++comp) {
        if (model.same_as[comp] == comp && group_name(model, comp) != model.names[comp]) {
            groups << group_name(model, comp);
        }
    }
    if (!groups.isEmpty()) {
        text += QStringLiteral("全区間で同じ料金: %1。").arg(groups.join(QStringLiteral("、")));
    }
    QStringList parts;
    for (std::size_t i = 0; i < model.cheapest.size(); ++i) {
        const CheapestInterval& interval = model.cheapest[i];
        const QString yen = interval.low == interval.high
                                ? write_number(interval.low, model.locale)
                                : write_number(interval.low, model.locale) + QStringLiteral("～") +
                                      write_number(interval.high, model.locale);
        parts << QStringLiteral("%1秒 %2（%3円）")
                     .arg(QString::fromStdString(interval_seconds(model.cheapest, i, model.locale)),
                          QString::fromStdString(carriers_text(interval.carriers)), yen);
    }
    return text + QStringLiteral("最安の事業者: ") + parts.join(QStringLiteral("、")) +
           QStringLiteral("。");
}

} // namespace

QString group_name(const ChartModel& model, std::size_t comp) {
    QStringList names;
    for (std::size_t other = 0; other < model.names.size(); ++other) {
        if (model.same_as[other] == model.same_as[comp]) {
            names << model.names[other];
        }
    }
    return names.join(QStringLiteral("・"));
}

std::vector<std::size_t> cheapest_lines(const ChartModel& model, unsigned carriers) {
    std::vector<std::size_t> lines;
    for (std::size_t comp = 0; comp < model.names.size(); ++comp) {
        if ((carriers & (1u << comp)) != 0 &&
            std::find(lines.begin(), lines.end(), model.same_as[comp]) == lines.end()) {
            lines.push_back(model.same_as[comp]);
        }
    }
    return lines;
}

Outcome<ChartModel> chart_model(const Request& request, const QLocale& locale) {
    if (!request.range) {
        return Error{kExitUsage, say(TelvanaCalc::tr("--chart needs --range FROM:TO:STEP"))};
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

    ChartModel model;
    model.from = range.from;
    model.to = range.to;
    model.locale = locale;
    model.lines = std::move(std::get<StepLines>(lines));
    model.cheapest = cheapest_intervals(model.lines, model.to);

    double low = 0;
    double high = 0;
    for (std::size_t comp = 0; comp < model.lines.size(); ++comp) {
        model.names[comp] = QString::fromStdString(carrier_name(comp));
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
    model.description = describe(model);
    return model;
}

QByteArray chart_bytes(const ChartModel& model, ChartFormat format, int width, int height) {
    const Drawing drawing = lay_out(model, width, height);
    return format == ChartFormat::Svg ? svg_bytes(drawing) : png_bytes(drawing);
}

int write_chart(const Request& request, std::ostream& err, const QLocale& locale) {
    const Outcome<ChartModel> built = chart_model(request, locale);
    if (const Error* error = std::get_if<Error>(&built)) {
        return report(*error, err);
    }
    const ChartRequest& chart = *request.chart;
    const std::string shown = texts::quote(chart.file);

    // The whole picture is made in memory first and then written with every write checked: a
    // buffered device may take a write that fails part-way (a full disk) for a success.
    const QByteArray bytes =
        chart_bytes(std::get<ChartModel>(built), chart.format, chart.width, chart.height);
    if (bytes.isEmpty()) {
        err << "telvana-calc: " << say(TelvanaCalc::tr("cannot draw the chart %1"), shown) << '\n';
        return kExitFailure;
    }

    if (std::optional<std::string> cause = write_replacing(chart.file, bytes)) {
        err << "telvana-calc: "
            << say(TelvanaCalc::tr("cannot write the chart %1: %2"), shown, *cause) << '\n';
        return kExitFailure;
    }
    return kExitOk;
}

} // namespace telvana::cli
