// Long runs of the main window: presses of 計算 with changing minutes, bands and plans, then
// openings of the plan options dialog and of the About dialog from the main window, then the
// presses once more. Prints the process's resident memory as it goes; compares the figures of
// every case with those of the first time it was seen.
//
//   long_run [PRESSES [OPENINGS]]   defaults 10000 presses and 1000 openings of each dialog
//
// Exit status 1 when the figures of a case changed. Runs on the platform in QT_QPA_PLATFORM
// (offscreen when unset), with its settings in a temporary folder.

#include "engine/plan.h"
#include "find_control.h"
#include "headless.h"
#include "platform/settings_store.h"
#include "process_memory.h"
#include "ui/frm_main.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using telvana_test::rss_kib;
using telvana_test::status_kib;

const char* const kMinutes[] = {"0",   "1",     "2.5",     "3",  "10",  "59.9",
                                "180", "1,440", "0.00001", "-1", "abc", ""};
constexpr int kMinuteCount = int(sizeof kMinutes / sizeof *kMinutes);

// No plan, each plan of the dialog alone, and a few of them together.
std::vector<telvana::PlanRecord> plan_choices() {
    std::vector<telvana::PlanRecord> plans(1);
    for (const telvana::PlanEntry& entry : telvana::plan_catalog) {
        telvana::PlanRecord one{};
        one[std::size_t(entry.slot)] = entry.code;
        plans.push_back(one);
    }
    plans.push_back({10, 0, 15, 5, 12.5, 25, 10, 3});
    plans.push_back({40, 0, 25, 4, 99, 15, 0, 1});
    plans.push_back({0, 2, 10, 3, 10, 10, 10, 5});
    return plans;
}

class LongRun {
public:
    LongRun() : plans_(plan_choices()) {
        window_.show();
        while (!window_.windowHandle() || !window_.windowHandle()->isExposed()) {
            QCoreApplication::processEvents();
        }
        u_time_ = find<QLineEdit>("u_time");
        usefar_ = find<QComboBox>("Usefar");
        usetzone_ = find<QComboBox>("UseTzone");
        go_calc_ = find<QPushButton>("go_calc");
        opt_ = find<QPushButton>("opt");
        about_ = find<QAction>("mnuHelpAbout");
        for (int comp = 0; comp < 6; ++comp) {
            text_[comp] = find<QLineEdit>(QByteArray("Text") + QByteArray::number(comp + 1));
        }
    }

    // Presses 計算 count times, case after case; returns the cases whose figures differed from
    // those first seen.
    int presses(int count, const char* phase) {
        const long start = rss_kib();
        QElapsedTimer timer;
        timer.start();
        int changed = 0;
        for (int i = 0; i < count; ++i) {
            const int minutes = i % kMinuteCount;
            const int far = (i / 2) % 7;
            const int zone = (i / 3) % 3;
            const int plan = (i / 5) % int(plans_.size());
            telvana::plan_opt = plans_[std::size_t(plan)];
            u_time_->setText(QString::fromUtf8(kMinutes[minutes]));
            usefar_->setCurrentIndex(far);
            usetzone_->setCurrentIndex(zone);
            go_calc_->click();
            QStringList figures;
            for (QLineEdit* box : text_) {
                figures << box->text();
            }
            const QString key =
                QStringLiteral("%1 %2 %3 %4").arg(minutes).arg(far).arg(zone).arg(plan);
            const auto first = seen_.constFind(key);
            if (first == seen_.constEnd()) {
                seen_.insert(key, figures);
            } else if (*first != figures) {
                if (++changed <= 5) {
                    std::printf("  changed: %s: %s, first %s\n", qPrintable(key),
                                qPrintable(figures.join(' ')), qPrintable(first->join(' ')));
                }
            }
            if ((i + 1) % 1000 == 0) {
                QCoreApplication::processEvents();
                std::printf("  %6d presses: %ld KiB\n", i + 1, rss_kib());
            }
        }
        QCoreApplication::processEvents();
        std::printf("%s: %d presses in %.2f s, %d cases, %d changed; resident %ld -> %ld KiB\n",
                    phase, count, double(timer.nsecsElapsed()) / 1e9, int(seen_.size()), changed,
                    start, rss_kib());
        return changed;
    }

    // Opens the dialog count times as the user does, closing each by its button.
    void openings(int count, const char* name, const char* close_button,
                  const std::function<void()>& open) {
        const long start = rss_kib();
        QElapsedTimer timer;
        timer.start();
        int closed = 0;
        for (int i = 0; i < count; ++i) {
            QTimer::singleShot(0, [&closed, close_button] {
                if (QWidget* dialog = QApplication::activeModalWidget()) {
                    if (auto* button =
                            dialog->findChild<QPushButton*>(QLatin1String(close_button))) {
                        button->click();
                        ++closed;
                    }
                }
            });
            open();
            // The dialog is window-modal and returns at once: run events until it has closed and
            // been destroyed, as the user's next click would find it.
            while (QApplication::activeModalWidget()) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if ((i + 1) % 100 == 0) {
                QCoreApplication::processEvents();
                std::printf("  %6d openings: %ld KiB\n", i + 1, rss_kib());
            }
        }
        QCoreApplication::processEvents();
        std::printf("%s: %d openings (%d closed by their button) in %.2f s; resident %ld -> %ld "
                    "KiB\n",
                    name, count, closed, double(timer.nsecsElapsed()) / 1e9, start, rss_kib());
        if (closed != count) {
            std::printf("  %d openings did not show the dialog\n", count - closed);
            failed_ = true;
        }
    }

    void open_options() { opt_->click(); }
    void open_about() { about_->trigger(); }
    bool failed() const { return failed_; }

private:
    template <typename T> T* find(const QByteArray& name) {
        return telvana_test::find_control<T>(window_, name);
    }

    telvana::frmMain window_;
    std::vector<telvana::PlanRecord> plans_;
    QLineEdit* u_time_ = nullptr;
    QComboBox* usefar_ = nullptr;
    QComboBox* usetzone_ = nullptr;
    QPushButton* go_calc_ = nullptr;
    QPushButton* opt_ = nullptr;
    QAction* about_ = nullptr;
    QLineEdit* text_[6] = {};
    QMap<QString, QStringList> seen_;
    bool failed_ = false;
};

} // namespace

int main(int argc, char** argv) {
    telvana_test::offscreen_unless_chosen();
    QApplication app(argc, argv);
    const int presses = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int openings = argc > 2 ? std::atoi(argv[2]) : 1000;
    QTemporaryDir settings;
    telvana::settings_store::set_root(settings.path());
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));

    LongRun run;
    std::printf("start: resident %ld KiB\n", rss_kib());
    int changed = run.presses(presses, "計算");
    run.openings(openings, "frmOptions", "Command1", [&run] { run.open_options(); });
    run.openings(openings, "frmAbout", "cmdOK", [&run] { run.open_about(); });
    changed += run.presses(presses, "計算 again");
    std::printf("end: resident %ld KiB, peak %ld KiB\n", rss_kib(), status_kib("VmHWM:"));
    return changed == 0 && !run.failed() ? 0 : 1;
}
