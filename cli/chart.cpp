#include "cli/chart.h"

#include "chart/layout.h"
#include "chart/png.h"
#include "chart/svg.h"
#include "cli/cheapest.h"
#include "cli/cli_text.h"
#include "cli/range.h"
#include "cli/run.h"
#include "cli/wording.h"

#include "engine/names.h"
#include "engine/plan.h"
#include "engine/plan_search.h"
#include "platform/numtext.h"

#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <QFileInfo>
#include <QSaveFile>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#endif

namespace telvana::cli {

using chart::ChartModel;

namespace {

// Why a chart could not be written: the cause in the system's words, and the file that was
// written to when the name given is a link to it (empty otherwise).
struct WriteFailure {
    std::string cause;
    std::string target;
};

#ifndef _WIN32
// Links followed before a chain of them is taken for a loop, as the system's own limit.
constexpr int kLinksFollowed = 40;

// The folder part of path, with its slash ("" for a name in the current folder).
std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// What a link says, or the cause (an errno value) when it cannot be read.
int read_link(const std::string& link, std::string& target) {
    std::vector<char> text(256);
    for (;;) {
        const ssize_t length = readlink(link.c_str(), text.data(), text.size());
        if (length < 0) {
            return errno;
        }
        if (static_cast<std::size_t>(length) < text.size()) {
            target.assign(text.data(), static_cast<std::size_t>(length));
            return 0;
        }
        text.resize(text.size() * 2);
    }
}

// Whether the link at path, of the given status, may be followed: not when it lies in a sticky
// folder that anyone may write (such as /tmp) and is neither the user's nor the folder owner's,
// the rule by which Linux (fs.protected_symlinks, on by default) keeps another user's link
// there from leading the user's writes elsewhere; kept here whatever the system's setting. 0, or
// the cause (an errno value).
int may_follow(const std::string& path, const struct stat& link) {
    const std::string folder = folder_of(path);
    struct stat shared {};
    if (stat(folder.empty() ? "." : folder.c_str(), &shared) != 0) {
        return errno;
    }
    const bool open_to_all = (shared.st_mode & S_ISVTX) != 0 && (shared.st_mode & S_IWOTH) != 0;
    return open_to_all && link.st_uid != geteuid() && link.st_uid != shared.st_uid ? EACCES : 0;
}

// The file a chart named path goes to: path, or where its chain of symbolic links ends, each
// link's text read from the link's own folder, as the system follows it. found tells whether it
// exists (a dangling link ends at the name it gives, where the chart is then made, as the
// shell's ">" makes it) and what it is. 0, or the cause (an errno value).
int follow_links(std::string& path, bool& found, struct stat& status) {
    for (int followed = 0;; ++followed) {
        if (lstat(path.c_str(), &status) != 0) {
            found = false;
            return errno == ENOENT ? 0 : errno;
        }
        found = true;
        if (!S_ISLNK(status.st_mode)) {
            return 0;
        }
        if (followed == kLinksFollowed) {
            return ELOOP;
        }
        if (const int cause = may_follow(path, status); cause != 0) {
            return cause;
        }
        std::string target;
        if (const int cause = read_link(path, target); cause != 0) {
            return cause;
        }
        path = !target.empty() && target[0] == '/' ? target : folder_of(path) + target;
    }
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

// Writes bytes into a pipe, terminal or device as a stream, waiting for a pipe's reader as the
// shell's ">" does; 0, or the cause (an errno value). A reader that leaves early is a failed
// write (EPIPE), not the end of the program.
int write_stream(const std::string& path, const QByteArray& bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    struct sigaction ignore {};
    struct sigaction before {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &before);
    int cause = write_all(fd, bytes);
    sigaction(SIGPIPE, &before, nullptr);
    if (close(fd) != 0 && cause == 0 && errno != EINTR) {
        cause = errno;
    }
    return cause;
}

// Writes bytes to path, beside the file first and renamed over it only when complete, so that a
// failed write leaves the old file as it was. The new file takes the old one's owner (as far as
// the user may give it) and permissions; a new name gets 0666 less the umask. 0, or the cause
// (an errno value).
int write_replacing(const std::string& path, const QByteArray& bytes, const struct stat* old) {
    std::string temporary = folder_of(path) + ".telvana-chart-XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        return errno;
    }
    const auto fail = [&](int cause) {
        close(fd);
        unlink(temporary.c_str());
        return cause;
    };
    mode_t mode = 0;
    if (old != nullptr) {
        // Root gives the owner back; an ordinary user the group when a member of it, else the
        // file is the user's own. Permissions go after: a change of owner clears the set-user
        // and set-group bits.
        [[maybe_unused]] const bool owned = fchown(fd, old->st_uid, old->st_gid) == 0 ||
                                            fchown(fd, static_cast<uid_t>(-1), old->st_gid) == 0;
        mode = old->st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (fchmod(fd, mode) != 0) {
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
        return cause;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int cause = errno;
        unlink(temporary.c_str());
        return cause;
    }
    return 0;
}
#endif

// Writes bytes to the file named path as the shell's ">" would reach it, never replacing what
// is not a file of ours: through a link to its target; a file the user may not write refused; a
// pipe, terminal or device written as a stream; a folder refused. A regular file is written
// beside and renamed over, so that a failed run leaves the old one whole. The failure, if any.
std::optional<WriteFailure> write_chart_file(const std::string& path, const QByteArray& bytes) {
#ifdef _WIN32
    // Windows names come from the wide command line as UTF-8. QSaveFile follows a link to its
    // target; a read-only file and a folder are refused in the words of the other systems.
    const QString name = texts::from_utf8(path);
    const QFileInfo info(name);
    if (info.isDir()) {
        return WriteFailure{std::strerror(EISDIR), {}};
    }
    if (info.exists() && !info.isWritable()) {
        return WriteFailure{std::strerror(EACCES), {}};
    }
    QSaveFile file(name);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    for (qint64 done = 0; written && done < bytes.size();) {
        const qint64 count = file.write(bytes.constData() + done, bytes.size() - done);
        written = count > 0;
        done += count;
    }
    if (!written || !file.commit()) {
        return WriteFailure{file.errorString().toStdString(), {}};
    }
    return std::nullopt;
#else
    // The name is used as the bytes given: it need not be UTF-8 (a name from a Windows archive),
    // and a name in Unicode would not give those bytes back.
    std::string target = path;
    bool found = false;
    struct stat status {};
    int cause = follow_links(target, found, status);
    if (cause == 0 && found) {
        if (S_ISDIR(status.st_mode)) {
            cause = EISDIR;
        } else if (!S_ISREG(status.st_mode)) {
            cause = write_stream(target, bytes);
        } else if (const int probe =
                       open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
                   probe < 0) {
            // Opened for writing as ">" would (without emptying it): the system's own rule, so
            // that root writes a read-only file as ">" does and an ordinary user is refused.
            cause = errno;
        } else {
            close(probe);
            cause = write_replacing(target, bytes, &status);
        }
    } else if (cause == 0) {
        cause = write_replacing(target, bytes, nullptr);
    }
    if (cause == 0) {
        return std::nullopt;
    }
    // A loop has no end to name.
    const bool through_link = target != path && cause != ELOOP;
    return WriteFailure{std::strerror(cause), through_link ? target : std::string()};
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
