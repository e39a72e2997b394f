/*
 * Drives the options dialog through real clicks and key presses and checks three things against
 * each other: which button is checked in each frame, the codes in the global plan_opt, and the
 * placing and captions of the controls. Tests open the dialog through open_dialog or the main
 * window, act on it in a callback while its event loop runs, then compare the record bit for bit.
 * Opening the dialog itself rewrites plan_opt, so tests often open it twice and check the record
 * after both. Slot order, not frame number, ties the expected lists together, and init resets the
 * shared record before each row.
 */
#include "window_fixture.h"

#include "engine/plan.h"
#include "ui/forms.h"
#include "ui/frm_main.h"
#include "ui/frm_options.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

using telvana::frmOptions;
using telvana::plan_opt;

namespace {

using Record = QList<double>;

// The frame of each slot, in slot order.
const char* const kFrameOfSlot[] = {"Frame1", "Frame3", "Frame2", "Frame4",
                                    "Frame5", "Frame6", "Frame7", "Frame8"};

// The なし button of each frame, in the same slot order as kFrameOfSlot. Index 1 is therefore the
// button of Frame3 and index 2 that of Frame2; the two lists have to change together.
const QStringList kAllNone = {"ntt_none", "ntt2_none", "jt_none",  "jt2_none",
                              "ddi_none", "trw_none",  "KDD_none", "ddi2_none"};

// Searches kFrameOfSlot, so "Frame3" gives 1 and "Frame2" gives 2. An unknown name gives -1, which
// must not reach zeros_but, since it indexes the record with the value as it is.
int slot_of_frame(const QString& frame) {
    for (int slot = 0; slot < telvana::kPlanSlots; ++slot) {
        if (frame == QLatin1String(kFrameOfSlot[slot])) {
            return slot;
        }
    }
    return -1;
}

// A record with one plan only: zeros_but(4, 12.5) is {0, 0, 0, 0, 12.5, 0, 0, 0}. The slot must
// lie between 0 and kPlanSlots - 1.
Record zeros_but(int slot, double code) {
    Record record(telvana::kPlanSlots, 0.0);
    record[slot] = code;
    return record;
}

// The selected button of each frame in slot order: the two NTT frames as given, the others
// as in rest (なし when omitted).
QStringList shown(const QString& ntt1, const QString& ntt2, const QStringList& rest = {}) {
    // Starting from the なし names lets a short rest leave the later frames at なし. rest[0] belongs
    // to slot 2, so rest may hold six names at most; {"jt_15", "jt2_none", "ddi_25_1"} fills slots
    // 2 to 4 and leaves 5 to 7 alone.
    QStringList names = kAllNone;
    names[0] = ntt1;
    names[1] = ntt2;
    for (int i = 0; i < rest.size(); ++i) {
        names[i + 2] = rest[i];
    }
    return names;
}

QString text_of(const Record& record) {
    QStringList parts;
    for (double value : record) {
        // Seventeen significant digits tell two different doubles apart, so a failure message
        // shows the difference between 12.5 and its nearest neighbour, which the default six
        // digits would hide.
        parts << QString::number(value, 'g', 17);
    }
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

// Writes straight into the global record, as a plan left by earlier use would stand there. It has
// to run before the dialog opens, because the buttons are set from the record at opening. The
// record needs at least kPlanSlots values.
void set_record(const Record& record) {
    for (int slot = 0; slot < telvana::kPlanSlots; ++slot) {
        plan_opt[slot] = record[slot];
    }
}

// Empty when plan_opt holds exactly the expected values, bit for bit; otherwise both records.
QString record_mismatch(const Record& expected) {
    const Record actual(plan_opt.begin(), plan_opt.end());
    // The sizes are compared first, and the loop runs only while same holds, so a record of the
    // wrong length is reported as a mismatch and never indexed past its end.
    bool same = actual.size() == expected.size();
    for (int slot = 0; same && slot < actual.size(); ++slot) {
        // Comparing bytes tells -0.0 from 0.0, which == would treat as equal. The rows that expect
        // negative zero to be replaced by plain zero depend on this.
        same = std::memcmp(&actual[slot], &expected[slot], sizeof(double)) == 0;
    }
    if (same) {
        return {};
    }
    return QStringLiteral("plan_opt is %1, expected %2").arg(text_of(actual), text_of(expected));
}

// Fails the test unless plan_opt holds exactly the expected values, naming both records.
#define QVERIFY_RECORD(expected)                                                                   \
    do {                                                                                           \
        const QString mismatch = record_mismatch(expected);                                        \
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));                                        \
    } while (false)

// Searches the whole tree below the dialog, since the option buttons are children of the frames
// and not of the dialog itself. Gives null when no button has the name.
QRadioButton* option(const QDialog& dialog, const QString& name) {
    return dialog.findChild<QRadioButton*>(name);
}

// The selected button of each frame, in slot order ("" for a frame without one).
QStringList selected(const QDialog& dialog) {
    QStringList names;
    for (const char* frame_name : kFrameOfSlot) {
        QStringList checked;
        const auto* frame = dialog.findChild<QGroupBox*>(QLatin1String(frame_name));
        for (const QRadioButton* button : frame->findChildren<QRadioButton*>()) {
            if (button->isChecked()) {
                checked << button->objectName();
            }
        }
        // Joining with + keeps a broken exclusive group visible: two checked buttons give a text
        // such as "ntt_10+ntt_15", which equals no expected name, and a frame with none gives an
        // empty text.
        names << checked.join(QLatin1Char('+'));
    }
    return names;
}

// A click on the button's caption, where a user would click.
void choose(const QDialog& dialog, const QString& name) {
    QRadioButton* button = option(dialog, name);
    // A failed check here returns from choose only. The failure is recorded, but the caller goes
    // on with its next click, so the dialog still gets closed in the usual way.
    QVERIFY2(button, qPrintable(QStringLiteral("no option button ") + name));
    // A button can be wider than its caption, and a click on the empty part to the right may miss
    // it. Half of the smaller width stays on the indicator or text: with a width of 169 and a hint
    // of 80, x is 40.
    const int x = std::min(button->width(), button->sizeHint().width()) / 2;
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(x, button->height() / 2));
}

// There are 1440 twips to the inch and 96 pixels, so 15 twips make one pixel: 240 becomes 16 and
// 255 becomes 17. Rounding matters only for values that are not multiples of 15.
int px(int twips) { return qRound(double(twips) * 96 / 1440); }

// Converts position and size each on its own, so the width in pixels depends only on the width in
// twips and not on where the rectangle starts.
QRect px_rect(const QRect& twips) {
    return {px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height())};
}

} // namespace

// Qt Test runs each private slot as a test, once per row of the slot with the same name plus
// _data, and calls init and cleanup around each row. Checks made inside a callback return from
// that callback only, so the test function continues after open_dialog; results that must be
// judged later are carried out in captured variables.
class TestOptions : public QObject {
    Q_OBJECT

private:
    // Gives the tests fresh settings, the check made at cleanup, and the guard that with_modal
    // needs for each dialog it drives.
    telvana::test::UiFixture fixture_;
    // Stands in for the main window, the dialog's owner.
    std::unique_ptr<QWidget> owner_;

    // Opens the dialog as the main window does (built afresh, owned, modal) and hands it to
    // drive while its event loop runs. Unless drive closed it, it is then closed by "戻る".
    // False when no modal dialog opened or "戻る" did not close it.
    bool open_dialog(const std::function<void(QDialog&)>& drive) {
        // Turns false only when the dialog had to be rejected by force, so a 戻る button that does
        // nothing fails the test instead of being covered up by the fallback.
        bool closed = true;
        const bool opened = telvana::test::with_modal(
            fixture_.guard(),
            [this] {
                // The dialog lives on the stack of this callback: exec returns once it is closed,
                // and it is destroyed right after. The reference passed to drive must therefore
                // not be kept beyond the call.
                frmOptions dialog(owner_.get());
                dialog.exec();
            },
            [&](QDialog* dialog) {
                drive(*dialog);
                // drive may already have closed the dialog, for instance by Esc; 戻る is clicked
                // only if it is still showing.
                if (dialog->isVisible()) {
                    if (auto* back = dialog->findChild<QPushButton*>("Command1")) {
                        QTest::mouseClick(back, Qt::LeftButton);
                    }
                }
                if (dialog->isVisible()) {
                    closed = false;
                    // Ends the nested event loop when the button did not. Without it exec would
                    // not return and the test run would hang here.
                    dialog->reject();
                }
            });
        return opened && closed;
    }

    void choose_all(const QStringList& clicks) {
        QVERIFY(open_dialog([&](QDialog& dialog) {
            for (const QString& name : clicks) {
                choose(dialog, name);
            }
        }));
    }

private slots:
    void init() {
        fixture_.fresh_settings();
        // plan_opt is global and outlives the dialogs, so the choices of one row would otherwise
        // become the starting record of the next.
        plan_opt = {};
        owner_ = std::make_unique<QWidget>();
        owner_->show();
    }

    // Qt Test calls this after failed rows too. The clean check runs while the owner still exists;
    // the owner is destroyed after it.
    void cleanup() {
        fixture_.verify_clean();
        owner_.reset();
    }

    void window_is_a_fixed_owned_dialog() {
        QVERIFY(open_dialog([this](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("\uFF75\uFF8C\uFF9F\uFF7C\uFF6E\uFF9D"));
            // 6015 × 7320 twips at 96 dpi.
            QCOMPARE(dialog.size(), QSize(401, 488));
            // Equal minimum, maximum and current sizes are what keeps the user from resizing the
            // window.
            QCOMPARE(dialog.minimumSize(), dialog.size());
            QCOMPARE(dialog.maximumSize(), dialog.size());
            QCOMPARE(dialog.parentWidget(), owner_.get());
            QVERIFY(dialog.isModal());
            const Qt::WindowFlags flags = dialog.windowFlags();
            // Qt::Dialog includes the Qt::Window bit, so a plain & test would also accept an
            // ordinary window. Masking out the type bits and comparing them whole does not.
            QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
            QVERIFY(flags & Qt::WindowCloseButtonHint);
            QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
            QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
            QCOMPARE(telvana::forms::count(), 1);
            QCOMPARE(telvana::forms::item(0), &dialog);
        }));
        // Destroyed on closing: it has left the collection of loaded windows.
        QCOMPARE(telvana::forms::count(), 0);
    }

    // Positions and sizes in twips, relative to the dialog. Rows go by frame number, while slots
    // do not: Frame3, at the top right, is slot 1, and Frame2 is slot 2.
    void frames_stand_as_designed_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("twips");
        QTest::newRow("Frame1") << "Frame1"
                                << "NTT(1)" << QRect(240, 120, 2895, 2055);
        QTest::newRow("Frame2") << "Frame2"
                                << "0088日本テレコム" << QRect(240, 2400, 2895, 1335);
        QTest::newRow("Frame3") << "Frame3"
                                << "NTT(2)" << QRect(3240, 120, 2535, 1095);
        QTest::newRow("Frame4") << "Frame4"
                                << "0088日本テレコム 年々割引" << QRect(3240, 2400, 2535, 1335);
        QTest::newRow("Frame5") << "Frame5"
                                << "0077第二電電" << QRect(240, 3960, 2895, 1815);
        QTest::newRow("Frame6") << "Frame6"
                                << "0070テレウェイ" << QRect(3240, 5760, 2535, 1335);
        QTest::newRow("Frame7") << "Frame7"
                                << "001 KDD" << QRect(240, 5880, 2895, 855);
        QTest::newRow("Frame8") << "Frame8"
                                << "0077第二電電 だんぜん年割" << QRect(3240, 3960, 2535, 1575);
    }

    void frames_stand_as_designed() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, twips);
        QVERIFY(open_dialog([&](QDialog& dialog) {
            auto* frame = dialog.findChild<QGroupBox*>(name);
            QVERIFY(frame);
            QCOMPARE(frame->parentWidget(), &dialog);
            QCOMPARE(frame->title(), caption);
            QCOMPARE(frame->geometry(), px_rect(twips));
            QCOMPARE(frame->focusPolicy(), Qt::NoFocus);
            // The caption fits beside the border line.
            QVERIFY(frame->fontMetrics().horizontalAdvance(caption) < frame->width() - 16);

            QAccessibleInterface* group = QAccessible::queryAccessibleInterface(frame);
            QVERIFY(group);
            QCOMPARE(group->role(), QAccessible::Grouping);
            QCOMPARE(group->text(QAccessible::Name), caption);
            const QList<QRadioButton*> buttons = frame->findChildren<QRadioButton*>();
            // Without this check a frame that had lost its buttons would pass, because the loop
            // below would have nothing to test.
            QVERIFY(!buttons.isEmpty());
            for (QRadioButton* button : buttons) {
                QAccessibleInterface* item = QAccessible::queryAccessibleInterface(button);
                QVERIFY(item);
                // The caption なし occurs once in each of the eight frames, so assistive tools can
                // tell these buttons apart only by the name of the group that is their accessible
                // parent.
                QCOMPARE(item->parent()->text(QAccessible::Name), caption);
            }
        }));
    }

    void back_button_stands_as_designed() {
        QVERIFY(open_dialog([](QDialog& dialog) {
            auto* back = dialog.findChild<QPushButton*>("Command1");
            QVERIFY(back);
            QCOMPARE(back->text(), QStringLiteral("戻る"));
            QCOMPARE(back->parentWidget(), &dialog);
            // In pixels this is position (72, 456) and size 81 × 25, which ends at 481 in a dialog
            // 488 high.
            QCOMPARE(back->geometry(), px_rect({1080, 6840, 1215, 375}));
            QVERIFY(back->sizeHint().width() <= back->width());
        }));
    }

    // Every button from a record of zeros (or, for なし, from a plan in its frame): its place,
    // its caption, the code it writes, and its selection at the next opening.
    void each_button_writes_its_code_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<double>("code");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("before");
        // The button's object name also serves as the row's tag. before is the code put in the
        // button's slot ahead of the first opening; left out, the frame starts at なし.
        auto row = [](const char* name, const char* frame, const char* caption, double code,
                      int top, int width, double before = 0) {
            QTest::newRow(name) << name << frame << QString::fromUtf8(caption) << code << top
                                << width << before;
        };
        // A なし row needs a starting plan other than 0, here 10. From zeros なし would already be
        // checked, and the click would have nothing to change.
        row("ntt_none", "Frame1", "なし", 0, 240, 735, 10);
        row("ntt_10", "Frame1", "テレチョイス10・テレワイズ10", 10, 480, 2535);
        row("ntt_15", "Frame1", "テレチョイス15・テレワイズ15", 15, 720, 2535);
        row("ntt_30", "Frame1", "テレチョイス30", 30, 960, 2535);
        row("ntt_40", "Frame1", "シャベリッチ", 40, 1200, 2415);
        row("ntt_25", "Frame1", "ホーム割引", 25, 1440, 2415);
        // Stored as 31, since 30 already stands for テレチョイス30 in the same slot. ddi_25_1 is stored
        // as 99 for the same reason: 25 is taken by ddi_25.
        row("ntt_30_2", "Frame1", "OCNホームパック", 31, 1680, 2415);
        row("ntt2_none", "Frame3", "なし", 0, 240, 735, 2);
        row("ntt2_time", "Frame3", "タイムプラス", 1, 480, 1335);
        row("ntt2_area", "Frame3", "エリアプラス", 2, 720, 1335);
        row("jt_none", "Frame2", "なし", 0, 240, 855, 25);
        row("jt_25", "Frame2", "局番割引ワイド", 25, 480, 2415);
        row("jt_10", "Frame2", "Jワンズ10", 10, 720, 1575);
        row("jt_15", "Frame2", "Jワンズ15・ファミリー", 15, 960, 2055);
        row("jt2_none", "Frame4", "なし", 0, 240, 1335, 5);
        row("jt2_3", "Frame4", "2年～3年", 3, 480, 1935);
        row("jt2_4", "Frame4", "3年～4年", 4, 720, 1935);
        row("jt2_5", "Frame4", "4年以上", 5, 960, 2055);
        row("ddi_none", "Frame5", "なし", 0, 240, 1335, 12.5);
        row("ddi_25", "Frame5", "だんぜんトーク", 25, 480, 1575);
        row("ddi_25_1", "Frame5", "だんぜん昼割", 99, 720, 1935);
        row("ddi_10", "Frame5", "DDI割引プラン1", 10, 960, 1935);
        row("ddi_12", "Frame5", "DDI割引プラン2", 12.5, 1200, 2055);
        row("ddi_15", "Frame5", "DDI割引プラン3", 15, 1440, 1575);
        row("trw_none", "Frame6", "なし", 0, 240, 1935, 25);
        row("trw_25", "Frame6", "ハートライン長でん割引", 25, 480, 2175);
        row("trw_10", "Frame6", "テレウェイセイバー10", 10, 720, 2055);
        row("trw_15", "Frame6", "テレウェイセイバー15", 15, 960, 2175);
        row("KDD_none", "Frame7", "なし", 0, 240, 1815, 10);
        row("KDD_10", "Frame7", "KDDかけどくパック", 10, 480, 1815);
        row("ddi2_none", "Frame8", "なし", 0, 240, 1695, 1);
        row("ddi2_1", "Frame8", "1ヶ月～1年", 1, 480, 1935);
        // The number in the name is not the code in this frame: ddi2_2 writes 3, ddi2_3 writes 4
        // and ddi2_4 writes 5. The value 2 is no code of slot 7.
        row("ddi2_2", "Frame8", "1年～2年", 3, 720, 2055);
        row("ddi2_3", "Frame8", "2年～3年", 4, 960, 1815);
        row("ddi2_4", "Frame8", "3年以上", 5, 1200, 2055);
    }

    void each_button_writes_its_code() {
        QFETCH(QString, name);
        QFETCH(QString, frame);
        QFETCH(QString, caption);
        QFETCH(double, code);
        QFETCH(int, top);
        QFETCH(int, width);
        QFETCH(double, before);
        const int slot = slot_of_frame(frame);
        set_record(zeros_but(slot, before));

        QVERIFY(open_dialog([&](QDialog& dialog) {
            QRadioButton* button = option(dialog, name);
            QVERIFY(button);
            QCOMPARE(button->parentWidget()->objectName(), frame);
            QCOMPARE(button->text(), caption);
            QCOMPARE(button->pos(), QPoint(px(240), px(top)));
            // jt_none is the one button designed taller, 300 twips or 20 pixels, against 255 twips
            // or 17 pixels for the others.
            QCOMPARE(button->height(), px(name == QLatin1String("jt_none") ? 300 : 255));
            // Never narrower than designed; wider only as far as its caption needs, inside
            // the frame.
            QVERIFY(button->width() >= px(width));
            QVERIFY(button->sizeHint().width() <= button->width());
            QVERIFY(button->width() == px(width) || button->width() == button->sizeHint().width());
            // A child's geometry is given in its parent's coordinates, so it can be compared with
            // the frame's contents rectangle directly.
            QVERIFY(button->parentWidget()->contentsRect().contains(button->geometry()));
            QAccessibleInterface* item = QAccessible::queryAccessibleInterface(button);
            QCOMPARE(item->role(), QAccessible::RadioButton);
            QCOMPARE(item->text(QAccessible::Name), caption);

            // Makes sure the click below really changes the selection; a button that was already
            // checked would prove nothing about its action.
            QVERIFY(!button->isChecked());
            choose(dialog, name);
            QVERIFY(button->isChecked());
            // Checked while the dialog is still open: the code is written on the click itself and
            // does not wait for closing.
            QVERIFY_RECORD(zeros_but(slot, code));
        }));

        QVERIFY(open_dialog([&](QDialog& dialog) {
            QStringList expected = kAllNone;
            expected[slot] = name;
            QCOMPARE(selected(dialog), expected);
        }));
        // The second opening ran the restore again, which may write to the record, so the code
        // must have survived that as well.
        QVERIFY_RECORD(zeros_but(slot, code));
    }

    void opening_restores_the_record_data() {
        QTest::addColumn<Record>("before");
        QTest::addColumn<QStringList>("restored");
        QTest::addColumn<Record>("after");
        const Record zeros(telvana::kPlanSlots, 0.0);
        const double nan = std::numeric_limits<double>::quiet_NaN();

        QTest::newRow("first opening: every frame なし") << zeros << kAllNone << zeros;
        QTest::newRow("a plan in every frame but NTT(2)")
            << Record{15, 0, 10, 4, 12.5, 25, 10, 3}
            << shown("ntt_15", "ntt2_none",
                     {"jt_10", "jt2_4", "ddi_12", "trw_25", "KDD_10", "ddi2_2"})
            << Record{15, 0, 10, 4, 12.5, 25, 10, 3};
        // The 31 in slot 0 does not survive: it is restored first, then the 2 in slot 1 selects
        // エリアプラス, whose action puts NTT(1) back to なし. The other six slots keep their codes.
        QTest::newRow("the last code of each frame")
            << Record{31, 2, 25, 5, 99, 25, 10, 5}
            << shown("ntt_none", "ntt2_area",
                     {"jt_25", "jt2_5", "ddi_25_1", "trw_25", "KDD_10", "ddi2_4"})
            << Record{0, 2, 25, 5, 99, 25, 10, 5};
        QTest::newRow("シャベリッチ")
            << zeros_but(0, 40) << shown("ntt_40", "ntt2_none") << zeros_but(0, 40);
        QTest::newRow("タイムプラス alone")
            << zeros_but(1, 1) << shown("ntt_none", "ntt2_time") << zeros_but(1, 1);
        // From {10, 1}, slot 0 first selects テレチョイス10, then slot 1 selects タイムプラス and that clears
        // slot 0, leaving {0, 1}. The rows with 15, 25, 30 and 31 go the same way.
        QTest::newRow("10 beside タイムプラス")
            << Record{10, 1, 0, 0, 0, 0, 0, 0} << shown("ntt_none", "ntt2_time") << zeros_but(1, 1);
        QTest::newRow("15 beside エリアプラス")
            << Record{15, 2, 0, 0, 0, 0, 0, 0} << shown("ntt_none", "ntt2_area") << zeros_but(1, 2);
        QTest::newRow("25 beside タイムプラス")
            << Record{25, 1, 0, 0, 0, 0, 0, 0} << shown("ntt_none", "ntt2_time") << zeros_but(1, 1);
        QTest::newRow("30 beside エリアプラス")
            << Record{30, 2, 0, 0, 0, 0, 0, 0} << shown("ntt_none", "ntt2_area") << zeros_but(1, 2);
        QTest::newRow("31 beside タイムプラス")
            << Record{31, 1, 0, 0, 0, 0, 0, 0} << shown("ntt_none", "ntt2_time") << zeros_but(1, 1);
        // Slot 0 is restored first, and シャベリッチ clears slot 1 before its turn comes.
        QTest::newRow("40 beside タイムプラス, slot 0 first")
            << Record{40, 1, 0, 0, 0, 0, 0, 0} << shown("ntt_40", "ntt2_none") << zeros_but(0, 40);
        // Several of these are valid codes in another slot: 12.5 belongs to slot 4, and 3 to slots
        // 3 and 7. They show that a value is matched against its own frame only; 12.4 shows that
        // near 12.5 is not enough.
        QTest::newRow("values matching no code become 0")
            << Record{12.5, 3, 5, 1, 12.4, 99.5, 15, 2} << kAllNone << zeros;
        // nextafter gives the closest double above 12.5, so a match with even the smallest
        // tolerance would select the button and fail this row.
        QTest::newRow("only exactly 12.5 is DDI割引プラン2")
            << zeros_but(4, std::nextafter(12.5, 13.0)) << kAllNone << zeros;
        // Negative zero equals 0 in a comparison, and NaN equals nothing. Both must still be
        // overwritten with plain zero, so leaving the slot alone because it looks like なし would
        // fail the bitwise check.
        QTest::newRow("negative zero and NaN become 0")
            << Record{-0.0, nan, -0.0, nan, nan, -0.0, nan, -0.0} << kAllNone << zeros;
    }

    void opening_restores_the_record() {
        QFETCH(Record, before);
        QFETCH(QStringList, restored);
        QFETCH(Record, after);
        set_record(before);
        QVERIFY(open_dialog([&](QDialog& dialog) {
            QCOMPARE(selected(dialog), restored);
            // No button has been clicked yet, so a difference between before and after comes from
            // opening the dialog alone.
            QVERIFY_RECORD(after);
        }));
        // Closing changes nothing, and the next opening finds what the first one left.
        QVERIFY_RECORD(after);
        QVERIFY(open_dialog([&](QDialog& dialog) { QCOMPARE(selected(dialog), restored); }));
        QVERIFY_RECORD(after);
    }

    // chosen and record describe the state right after the clicks; reopened and record_reopened
    // describe it after closing and opening again. They differ where both NTT slots hold a plan,
    // because the restore cannot keep such a pair.
    void ntt_frames_are_coupled_data() {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<Record>("record");
        QTest::addColumn<QStringList>("reopened");
        QTest::addColumn<Record>("record_reopened");
        // Builds a record from the two NTT slots alone; the other six stay 0.
        auto ntt = [](double slot0, double slot1) {
            Record record(telvana::kPlanSlots, 0.0);
            record[0] = slot0;
            record[1] = slot1;
            return record;
        };

        QTest::newRow("タイムプラス after テレチョイス10")
            << QStringList{"ntt_10", "ntt2_time"} << shown("ntt_none", "ntt2_time") << ntt(0, 1)
            << shown("ntt_none", "ntt2_time") << ntt(0, 1);
        QTest::newRow("エリアプラス after テレチョイス15")
            << QStringList{"ntt_15", "ntt2_area"} << shown("ntt_none", "ntt2_area") << ntt(0, 2)
            << shown("ntt_none", "ntt2_area") << ntt(0, 2);
        // Step by step the NTT slots go from (0, 1) to (15, 1) to (0, 2): the NTT(1) plan leaves
        // slot 1 alone, but choosing another NTT(2) plan clears slot 0.
        QTest::newRow("エリアプラス after タイムプラス and a plan")
            << QStringList{"ntt2_time", "ntt_15", "ntt2_area"} << shown("ntt_none", "ntt2_area")
            << ntt(0, 2) << shown("ntt_none", "ntt2_area") << ntt(0, 2);
        // The coupling is one-sided. Choosing an NTT(1) plan other than シャベリッチ keeps the NTT(2)
        // plan, so (10, 1) stands until the next opening, where restoring slot 1 clears slot 0 and
        // leaves (0, 1).
        QTest::newRow("テレチョイス10 after タイムプラス")
            << QStringList{"ntt2_time", "ntt_10"} << shown("ntt_10", "ntt2_time") << ntt(10, 1)
            << shown("ntt_none", "ntt2_time") << ntt(0, 1);
        QTest::newRow("OCNホームパック after エリアプラス")
            << QStringList{"ntt2_area", "ntt_30_2"} << shown("ntt_30_2", "ntt2_area") << ntt(31, 2)
            << shown("ntt_none", "ntt2_area") << ntt(0, 2);
        QTest::newRow("another NTT(1) plan keeps タイムプラス")
            << QStringList{"ntt2_time", "ntt_10", "ntt_25"} << shown("ntt_25", "ntt2_time")
            << ntt(25, 1) << shown("ntt_none", "ntt2_time") << ntt(0, 1);
        // シャベリッチ, code 40, is the NTT(1) plan that clears NTT(2). Only one slot is then filled, so
        // reopening changes nothing.
        QTest::newRow("シャベリッチ after エリアプラス")
            << QStringList{"ntt2_area", "ntt_40"} << shown("ntt_40", "ntt2_none") << ntt(40, 0)
            << shown("ntt_40", "ntt2_none") << ntt(40, 0);
        QTest::newRow("シャベリッチ after タイムプラス")
            << QStringList{"ntt2_time", "ntt_40"} << shown("ntt_40", "ntt2_none") << ntt(40, 0)
            << shown("ntt_40", "ntt2_none") << ntt(40, 0);
        QTest::newRow("タイムプラス after シャベリッチ")
            << QStringList{"ntt_40", "ntt2_time"} << shown("ntt_none", "ntt2_time") << ntt(0, 1)
            << shown("ntt_none", "ntt2_time") << ntt(0, 1);
        QTest::newRow("エリアプラス after シャベリッチ")
            << QStringList{"ntt_40", "ntt2_area"} << shown("ntt_none", "ntt2_area") << ntt(0, 2)
            << shown("ntt_none", "ntt2_area") << ntt(0, 2);
        // なし clears nothing in the other frame, in contrast to the two plans beside it. With slot
        // 1 back at 0, the 30 also survives reopening.
        QTest::newRow("なし in NTT(2) keeps the NTT(1) plan")
            << QStringList{"ntt2_time", "ntt_30", "ntt2_none"} << shown("ntt_30", "ntt2_none")
            << ntt(30, 0) << shown("ntt_30", "ntt2_none") << ntt(30, 0);
        QTest::newRow("なし in NTT(1) keeps the NTT(2) plan")
            << QStringList{"ntt2_area", "ntt_25", "ntt_none"} << shown("ntt_none", "ntt2_area")
            << ntt(0, 2) << shown("ntt_none", "ntt2_area") << ntt(0, 2);
        // A click on the selected button does not run its action again.
        QTest::newRow("タイムプラス clicked again while selected")
            << QStringList{"ntt2_time", "ntt_10", "ntt2_time"} << shown("ntt_10", "ntt2_time")
            << ntt(10, 1) << shown("ntt_none", "ntt2_time") << ntt(0, 1);
        // ntt2_area clears the 10 that ntt_10 wrote, then ntt_40 clears the 2 that ntt2_area
        // wrote, which ends in 40 and 0. Slots 2 and 4 keep 15 and 99 throughout.
        QTest::newRow("other frames keep their plans")
            << QStringList{"ddi_25_1", "jt_15", "ntt_10", "ntt2_area", "ntt_40"}
            << shown("ntt_40", "ntt2_none", {"jt_15", "jt2_none", "ddi_25_1"})
            << Record{40, 0, 15, 0, 99, 0, 0, 0}
            << shown("ntt_40", "ntt2_none", {"jt_15", "jt2_none", "ddi_25_1"})
            << Record{40, 0, 15, 0, 99, 0, 0, 0};
    }

    void ntt_frames_are_coupled() {
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, chosen);
        QFETCH(Record, record);
        QFETCH(QStringList, reopened);
        QFETCH(Record, record_reopened);
        QVERIFY(open_dialog([&](QDialog& dialog) {
            for (const QString& name : clicks) {
                choose(dialog, name);
            }
            QCOMPARE(selected(dialog), chosen);
            QVERIFY_RECORD(record);
        }));
        // Closing must not touch the record, so it is compared before the second opening, which
        // may change it.
        QVERIFY_RECORD(record);
        QVERIFY(open_dialog([&](QDialog& dialog) { QCOMPARE(selected(dialog), reopened); }));
        QVERIFY_RECORD(record_reopened);
    }

    void every_way_of_closing_keeps_the_choices_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("戻る clicked") << "click";
        QTest::newRow("戻る by the space bar") << "space";
        QTest::newRow("Esc") << "escape";
        QTest::newRow("close box or Alt+F4") << "close";
    }

    void every_way_of_closing_keeps_the_choices() {
        QFETCH(QString, way);
        // open_dialog also succeeds when it had to click 戻る itself, so its result cannot show
        // whether the tested way worked. This flag is taken before that fallback runs.
        bool closed_by_way = false;
        QVERIFY(open_dialog([&](QDialog& dialog) {
            choose(dialog, "ddi_12");
            choose(dialog, "ntt_40");
            auto* back = dialog.findChild<QPushButton*>("Command1");
            if (way == QLatin1String("click")) {
                QTest::mouseClick(back, Qt::LeftButton);
            } else if (way == QLatin1String("space")) {
                back->setFocus();
                QTest::keyClick(back, Qt::Key_Space);
            } else if (way == QLatin1String("escape")) {
                // The key goes to an option button, which has no use for Esc, so it must travel up
                // to the dialog to close it.
                QTest::keyClick(option(dialog, "ntt_40"), Qt::Key_Escape);
            } else {
                // close() sends the dialog the close event that the close box and Alt+F4 lead to.
                dialog.close();
            }
            closed_by_way = !dialog.isVisible();
        }));
        QVERIFY(closed_by_way);
        QCOMPARE(telvana::forms::count(), 0);
        // There is no way to cancel: choices are kept even when the dialog is rejected. The inner
        // parentheses keep the preprocessor from splitting the braces into several macro arguments
        // at the commas.
        QVERIFY_RECORD((Record{40, 0, 0, 0, 12.5, 0, 0, 0}));
    }

    void keyboard_moves_in_the_designed_order() {
        // All 35 option buttons and Command1. The order does not follow the frames: ntt_30,
        // ddi_25_1, ntt_40, ntt_25 and ntt_30_2 come after Command1, apart from their neighbours,
        // so sorting the list by frame would break the test.
        const QStringList order = {
            "ntt_10",   "ntt_15",    "ntt_none",  "jt_none",   "jt_25",    "jt_10",
            "jt_15",    "ntt2_none", "ntt2_time", "ntt2_area", "jt2_none", "jt2_3",
            "jt2_4",    "jt2_5",     "ddi_none",  "ddi_25",    "ddi_10",   "ddi_12",
            "ddi_15",   "trw_none",  "trw_25",    "trw_10",    "trw_15",   "Command1",
            "KDD_none", "KDD_10",    "ntt_30",    "ddi_25_1",  "ntt_40",   "ddi2_none",
            "ddi2_1",   "ddi2_2",    "ddi2_3",    "ddi2_4",    "ntt_25",   "ntt_30_2"};
        QVERIFY(open_dialog([&](QDialog& dialog) {
            QStringList chain;
            QWidget* widget = &dialog;
            // The focus chain is a ring that also holds widgets Tab does not stop at, such as the
            // frames. The walk ends on coming back to the dialog, and the policy test drops the
            // others.
            while ((widget = widget->nextInFocusChain()) != &dialog) {
                if (widget->focusPolicy() & Qt::TabFocus) {
                    chain << widget->objectName();
                }
            }
            QCOMPARE(chain, order);
            dialog.activateWindow();
            // Qt reports a focus widget only for an active window, so the check of the first focus
            // has to wait for activation.
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            QCOMPARE(QApplication::focusWidget(), option(dialog, "ntt_10"));
            // The arrow keys choose within a frame, and the chosen button's action runs.
            QRadioButton* ntt2_none = option(dialog, "ntt2_none");
            ntt2_none->setFocus();
            QTest::keyClick(ntt2_none, Qt::Key_Down);
            QVERIFY(option(dialog, "ntt2_time")->isChecked());
            QVERIFY(option(dialog, "ntt_none")->isChecked());
            // Enter on an option button neither closes the dialog nor chooses anything.
            QRadioButton* ntt_15 = option(dialog, "ntt_15");
            ntt_15->setFocus();
            // A QDialog turns Enter into a click on its default button if it has one, so this also
            // shows that 戻る does not act as one here.
            QTest::keyClick(ntt_15, Qt::Key_Return);
            QVERIFY(dialog.isVisible());
            QVERIFY(!ntt_15->isChecked());
        }));
        // Slot 1 holds the 1 written through the arrow key, and slot 0 is still 0, so Enter on
        // ntt_15 wrote no code.
        QVERIFY_RECORD(zeros_but(1, 1));
    }

    // Through the main window: its buttons open the dialog, closing the dialog leaves the
    // figures alone, and the next 計算 uses the plans as the dialog left them.
    void main_window_uses_the_chosen_plans_data() {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("figures");
        QTest::addColumn<QStringList>("figures_after_reopening");
        // The six figures with no discount, in the order Text1 to Text6.
        const QStringList plain = {"20", "20", "20", "20", "14.4", "19.8"};
        // The clicks leave (10, 1) in the NTT slots, and the first figure falls by a tenth, from
        // 20 to 18. Reopening clears slot 0, so the next 計算 gives 20 again.
        QTest::newRow("タイムプラス, then テレチョイス10・テレワイズ10")
            << QStringList{"ntt2_time", "ntt_10"}
            << QStringList{"18", "20", "20", "20", "14.4", "19.8"} << plain;
        // The same two buttons in the other order: タイムプラス clears the 10 at once, so the first 計算
        // after the dialog already gives the plain figures.
        QTest::newRow("テレチョイス10・テレワイズ10, then タイムプラス")
            << QStringList{"ntt_10", "ntt2_time"} << plain << plain;
        // Neither NTT slot is used, so the restore has nothing to clear and the figures are the
        // same after reopening.
        QTest::newRow("a plan for every other carrier")
            << QStringList{"jt_25", "jt2_5", "ddi_12", "ddi2_4", "trw_25", "KDD_10"}
            << QStringList{"20", "14", "16.5", "16", "14.4", "17.82"}
            << QStringList{"20", "14", "16.5", "16", "14.4", "17.82"};
    }

    void main_window_uses_the_chosen_plans() {
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, figures);
        QFETCH(QStringList, figures_after_reopening);
        // Set before the window is built, because the default locale applies to locale objects
        // created after the call.
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
        telvana::frmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* opt = window.findChild<QPushButton*>("opt");
        auto* go_calc = window.findChild<QPushButton*>("go_calc");
        auto* menu_item = window.findChild<QAction*>("mnuViewOptions");
        // Checked together up front, since the clicks and the trigger below use these pointers
        // without a further test.
        QVERIFY(opt && go_calc && menu_item);
        window.findChild<QLineEdit*>("u_time")->setText(QStringLiteral("3"));
        window.findChild<QComboBox*>("Usefar")->setCurrentIndex(1);   // 隣接～20km
        window.findChild<QComboBox*>("UseTzone")->setCurrentIndex(0); // 平日昼間
        auto texts = [&window] {
            QStringList shown_texts;
            for (int i = 1; i <= 6; ++i) {
                shown_texts
                    << window.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i))->text();
            }
            return shown_texts;
        };
        QTest::mouseClick(go_calc, Qt::LeftButton);
        const QStringList before = texts();
        // The figures with an empty record. They confirm the inputs before the dialog is opened,
        // so a later difference can be put down to the plans.
        QCOMPARE(before, (QStringList{"20", "20", "20", "20", "14.4", "19.8"}));

        bool owned = false;
        bool opened = telvana::test::with_modal(
            fixture_.guard(), [opt] { QTest::mouseClick(opt, Qt::LeftButton); },
            [&](QDialog* dialog) {
                // The owner is only noted here and judged after closing. A QVERIFY at this point
                // would return from the callback at once and leave the modal dialog open.
                owned = dialog->parentWidget() == &window;
                for (const QString& name : clicks) {
                    choose(*dialog, name);
                }
                QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
                if (dialog->isVisible()) {
                    // Lets the click on opt return if 戻る did not close the dialog; the call is
                    // blocked for as long as the dialog stays open.
                    dialog->reject();
                }
            });
        QVERIFY(owned);
        QVERIFY(opened);
        // The plans have changed by now, but the shown figures have not: only a click on 計算
        // applies them.
        QCOMPARE(texts(), before);
        QTest::mouseClick(go_calc, Qt::LeftButton);
        QCOMPARE(texts(), figures);

        // Opened from the menu and closed at once: the restore may clear slot 0.
        opened = telvana::test::with_modal(
            fixture_.guard(), [menu_item] { menu_item->trigger(); },
            [](QDialog* dialog) {
                QTest::keyClick(dialog, Qt::Key_Escape);
                if (dialog->isVisible()) {
                    dialog->reject();
                }
            });
        QVERIFY(opened);
        // The restore may just have cleared slot 0, yet the figures still come from the earlier
        // 計算. The click that follows brings out the change.
        QCOMPARE(texts(), figures);
        QTest::mouseClick(go_calc, Qt::LeftButton);
        QCOMPARE(texts(), figures_after_reopening);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included here,
// after the class definition, for the test slots to be found and linked.
TELVANA_UI_TEST_MAIN(TestOptions)
#include "test_options.moc"
