// What the user feels: from the start of the process to the main window shown, and from a press
// of 計算 to the six figures painted; beside it, as the floor, a bare Qt main window with a menu
// bar and a label. Also the peak memory of each (VmHWM on Linux, the peak working set on Windows),
// with Telvana!'s beside the bare window's as a ratio. Prints figures, asserts nothing.
//
//   ui_bench [runs]     runs each variant as a child process (default 20 runs) and prints medians
//
// The children run on the platform in QT_QPA_PLATFORM (offscreen when unset).

#include "app/startup.h"
#include "headless.h"
#include "process_memory.h"
#include "ui/frm_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using telvana_test::peak_kib;

// Once the window is exposed, reports "shown PEAK" and, for Telvana!, times presses of 計算.
int run_child(int argc, char** argv, bool bare) {
    QApplication app(argc, argv);
    QWidget* window = nullptr;
    QMainWindow floor;
    if (bare) {
        floor.menuBar()
            ->addMenu(QStringLiteral("ファイル(&F)"))
            ->addAction(QStringLiteral("終了(&X)"));
        floor.setCentralWidget(new QLabel(QStringLiteral("Telvana!")));
        floor.show();
        window = &floor;
    } else {
        telvana::startup();
        window = telvana::main_form;
    }
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!window->windowHandle() || !window->windowHandle()->isExposed()) {
            return;
        }
        poll.stop();
        std::printf("shown %ld\n", peak_kib());
        std::fflush(stdout);
        if (!bare) {
            auto* go_calc = window->findChild<QPushButton*>(QStringLiteral("go_calc"));
            auto* result = window->findChild<QLineEdit*>(QStringLiteral("Text6"));
            constexpr int presses = 2000;
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < presses; ++i) {
                result->clear();
                go_calc->click();
                window->repaint(); // the figures painted, as the user sees them
            }
            std::printf("calc %.0f %ld\n", double(timer.nsecsElapsed()) / presses, peak_kib());
        }
        QCoreApplication::exit(0);
    });
    poll.start(0);
    const int status = QApplication::exec();
    delete telvana::main_form;
    return status;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// A peak beside the bare window's: the floor itself, or the ratio and the difference.
QByteArray beside_floor(double peak_kib, double floor_kib, bool is_floor) {
    if (is_floor) {
        return "the floor";
    }
    if (floor_kib <= 0 || peak_kib <= 0) {
        return "(no floor measured)";
    }
    return QByteArray::number(peak_kib / floor_kib, 'f', 3) + "× the floor, " +
           (peak_kib >= floor_kib ? "+" : "") + QByteArray::number(peak_kib - floor_kib, 'f', 0) +
           " KiB";
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && qstrcmp(argv[1], "--child") == 0) {
        return run_child(argc, argv, qstrcmp(argv[2], "bare") == 0);
    }
    QCoreApplication app(argc, argv);
    const int runs = argc >= 2 ? std::max(1, QByteArray(argv[1]).toInt()) : 20;
    telvana_test::offscreen_unless_chosen();
    std::printf("platform %s, %d runs each, medians\n", qgetenv("QT_QPA_PLATFORM").constData(),
                runs);
    double floor_kib = 0; // the bare window's peak when shown
    for (const char* variant : {"bare", "telvana"}) {
        std::vector<double> shown_ms, peak_shown, calc_ns, peak_calc;
        for (int run = 0; run < runs; ++run) {
            QProcess child;
            QElapsedTimer timer;
            timer.start();
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--child"), QString::fromLatin1(variant)});
            while (child.waitForReadyRead(10000)) {
                while (child.canReadLine()) {
                    const QList<QByteArray> fields = child.readLine().trimmed().split(' ');
                    if (fields.value(0) == "shown") {
                        shown_ms.push_back(double(timer.nsecsElapsed()) / 1e6);
                        peak_shown.push_back(fields.value(1).toDouble());
                    } else if (fields.value(0) == "calc") {
                        calc_ns.push_back(fields.value(1).toDouble());
                        peak_calc.push_back(fields.value(2).toDouble());
                    }
                }
            }
            child.waitForFinished();
        }
        const bool bare = qstrcmp(variant, "bare") == 0;
        if (bare) {
            floor_kib = median(peak_shown);
        }
        std::printf("%-8s start to shown %7.1f ms   peak memory %7.0f KiB   %s\n", variant,
                    median(shown_ms), median(peak_shown),
                    beside_floor(median(peak_shown), floor_kib, bare).constData());
        if (!calc_ns.empty()) {
            std::printf("%-8s 計算 to six figures painted %7.1f us   peak memory %7.0f KiB   %s\n",
                        variant, median(calc_ns) / 1000, median(peak_calc),
                        beside_floor(median(peak_calc), floor_kib, false).constData());
        }
    }
    return 0;
}
