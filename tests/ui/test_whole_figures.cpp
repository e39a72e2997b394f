// The main window's figures and list entries are seen whole, at the dots per inch of the run
// (QT_FONT_DPI, or a scale factor such as QT_SCALE_FACTOR=1.5).
#include "find_control.h"
#include "window_fixture.h"

#include "engine/bands.h"
#include "engine/charge.h"
#include "engine/plan.h"
#include "platform/numtext.h"
#include "ui/frm_main.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <vector>

using telvana::frmMain;

namespace {

const char* const kResultBoxes[] = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"};

// Every plan record of at most two plans in different slots, none included.
std::vector<telvana::PlanRecord> plan_records() {
    std::vector<telvana::PlanRecord> records(1);
    for (std::size_t a = 0; a < telvana::plan_catalog.size(); ++a) {
        telvana::PlanRecord one{};
        one[telvana::plan_catalog[a].slot] = telvana::plan_catalog[a].code;
        records.push_back(one);
        for (std::size_t b = a + 1; b < telvana::plan_catalog.size(); ++b) {
            if (telvana::plan_catalog[b].slot != telvana::plan_catalog[a].slot) {
                telvana::PlanRecord two = one;
                two[telvana::plan_catalog[b].slot] = telvana::plan_catalog[b].code;
                records.push_back(two);
            }
        }
    }
    return records;
}

// Every charge the engine gives for calls of up to 300 minutes in every band and zone: each
// tenth of a minute with one plan or none, each whole minute with two plans.
std::set<double> realistic_charges() {
    std::set<double> charges;
    const auto add = [&charges](double minutes) {
        for (std::int16_t far = 0; far < telvana::kFarBands; ++far) {
            for (std::int16_t zone = 0; zone < telvana::kZoneBands; ++zone) {
                const telvana::Charge charge = telvana::charge_calc(minutes, far, zone);
                charges.insert(charge.begin(), charge.end());
            }
        }
    };
    for (const telvana::PlanRecord& record : plan_records()) {
        telvana::plan_opt = record;
        const bool two = std::count(record.begin(), record.end(), 0.0) < telvana::kPlanSlots - 1;
        const int per_minute = two ? 1 : 10;
        for (int step = 0; step <= 300 * per_minute; ++step) {
            add(double(step) / per_minute);
        }
    }
    telvana::plan_opt = {};
    return charges;
}

} // namespace

class TestWholeFigures : public QObject {
    Q_OBJECT

private:
    telvana::test::UiFixture fixture_;
    std::unique_ptr<frmMain> window_;

    template <typename T> T* control(const char* name) const {
        return telvana_test::find_control<T>(*window_, name);
    }

    // Whether the box, painted as it is, shows its text from the first character to the last:
    // not scrolled (the left edge is at the first character) and not wider than its inside.
    static QString cut(QLineEdit* box) {
        (void)box->grab(); // a paint, which settles the scrolling
        const QString text = box->text();
        const int first = box->cursorPositionAt(QPoint(1, box->height() / 2));
        const int last = box->cursorPositionAt(QPoint(box->width() - 2, box->height() / 2));
        const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
        const int inside = box->contentsRect().width() - 2 * frame - 4; // QLineEdit's margins
        const int width = QFontMetrics(box->font(), box).horizontalAdvance(text);
        if (first != 0 || last != text.size() || width > inside) {
            return QStringLiteral("%1 in %2: characters %3 to %4 seen, %5 px of %6 px")
                .arg(text, box->objectName())
                .arg(first)
                .arg(last)
                .arg(width)
                .arg(inside);
        }
        return {};
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
        qInfo("logical dpi %g, device pixel ratio %g",
              QApplication::primaryScreen()->logicalDotsPerInchX(),
              QApplication::primaryScreen()->devicePixelRatio());
    }

    void init() {
        fixture_.fresh_settings();
        telvana::plan_opt = {};
        window_ = std::make_unique<frmMain>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void cleanup() {
        fixture_.verify_clean();
        window_.reset();
    }

    // The calls that showed only a tail of their figure, and the widest figures of all.
    void figures_show_whole_data() {
        QTest::addColumn<double>("minutes");
        QTest::addColumn<int>("far");
        QTest::addColumn<int>("comp");
        QTest::addColumn<QString>("figure");
        QTest::newRow("43.5 min 100～170km KDD") << 43.5 << 5 << 5 << QStringLiteral("1000.5");
        QTest::newRow("1111 min local KDD") << 1111.0 << 0 << 5 << QStringLiteral("7332.6");
    }

    void figures_show_whole() {
        QFETCH(double, minutes);
        QFETCH(int, far);
        QFETCH(int, comp);
        QFETCH(QString, figure);
        window_->findChild<QLineEdit*>(QStringLiteral("u_time"))->setText(QString::number(minutes));
        control<QComboBox>("Usefar")->setCurrentIndex(far);
        QTest::mouseClick(control<QPushButton>("go_calc"), Qt::LeftButton);
        for (int box = 0; box < telvana::kCarriers; ++box) {
            auto* text = control<QLineEdit>(kResultBoxes[box]);
            const QString fault = cut(text);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
        auto* box = control<QLineEdit>(kResultBoxes[comp]);
        QCOMPARE(box->text(), figure);
        // A screen reader is still given the figure itself.
        QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Value), figure);
    }

    // The widest figures the engine gives, in every box; a figure that fits keeps the box's
    // font, one that does not is drawn no smaller than it needs.
    void widest_realistic_figures_show_whole() {
        const QFont designed = window_->font();
        const QFontMetrics metrics(designed, control<QLineEdit>("Text1"));
        std::vector<QString> texts;
        for (double charge : realistic_charges()) {
            texts.push_back(telvana::write_number(charge));
        }
        std::sort(texts.begin(), texts.end(), [&metrics](const QString& a, const QString& b) {
            return metrics.horizontalAdvance(a) > metrics.horizontalAdvance(b);
        });
        texts.resize(12);
        qInfo("widest figures: %s", qPrintable(QStringList(texts.begin(), texts.end()).join(' ')));
        texts.push_back(QStringLiteral("1310")); // fits as designed
        for (const char* name : kResultBoxes) {
            auto* box = control<QLineEdit>(name);
            for (const QString& text : texts) {
                box->setText(text);
                const QString fault = cut(box);
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
                if (text == QStringLiteral("1310")) {
                    QCOMPARE(box->font(), designed);
                    QVERIFY(!box->testAttribute(Qt::WA_SetFont));
                } else {
                    // Condensed first, and then no smaller than still reads well.
                    QVERIFY(box->font().stretch() < 100);
                    QVERIFY(box->font().pointSizeF() >= designed.pointSizeF() * 0.75);
                }
            }
        }
    }

    // Text typed into a box is seen whole too, and the box's font comes back when it fits.
    void typed_text_refits() {
        auto* box = control<QLineEdit>("Text3");
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("12345.67"));
        QVERIFY2(cut(box).isEmpty(), qPrintable(cut(box)));
        QVERIFY(box->testAttribute(Qt::WA_SetFont));
        box->clear();
        QTest::keyClicks(box, QStringLiteral("80"));
        QCOMPARE(box->font(), window_->font());
    }

    // Every entry of the lists' popups is drawn whole: each row at least as wide as its entry
    // needs, and the popup beside its list.
    void popup_entries_show_whole_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("distance band") << "Usefar";
        QTest::newRow("time band") << "UseTzone";
    }

    void popup_entries_show_whole() {
        QFETCH(QString, name);
        auto* list = window_->findChild<QComboBox*>(name);
        QVERIFY(list);
        list->showPopup();
        QAbstractItemView* view = list->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        for (int i = 0; i < list->count(); ++i) {
            const QModelIndex index = list->model()->index(i, 0);
            QStyleOptionViewItem option;
            option.initFrom(view);
            option.font = view->font();
            const int needed = view->itemDelegate()->sizeHint(option, index).width();
            const int room = view->visualRect(index).width();
            QVERIFY2(needed <= room, qPrintable(QStringLiteral("%1 needs %2 px of %3")
                                                    .arg(list->itemText(i))
                                                    .arg(needed)
                                                    .arg(room)));
            const int text = view->fontMetrics().horizontalAdvance(list->itemText(i));
            QVERIFY(text < room);
        }
        QVERIFY(view->window()->geometry().left() <= list->mapToGlobal(QPoint(0, 0)).x());
        list->hidePopup();
    }
};

int main(int argc, char** argv) {
    telvana_test::force_offscreen();
    // The dots per inch come from the run's environment: no AA_Use96Dpi here.
    QApplication app(argc, argv);
    TestWholeFigures tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "test_whole_figures.moc"
