// The options dialog and the engine's choose_plan, which the web page uses, make the same
// choices: from every record the dialog can hold, every button leaves the record that
// choose_plan gives, and the frames show it.
#include "window_fixture.h"

#include "engine/plan.h"
#include "engine/plan_search.h"
#include "ui/frm_options.h"

#include <QRadioButton>

#include <array>
#include <cstring>

using telvana::frmOptions;
using telvana::kPlanSlots;
using telvana::plan_opt;
using telvana::PlanRecord;

namespace {

// Every option button with its slot and the code it writes, as designed.
struct Button {
    const char* name;
    int slot;
    double code;
};

constexpr std::array<Button, 35> kButtons = {{
    {"ntt_none", 0, 0},  {"ntt_10", 0, 10},   {"ntt_15", 0, 15},   {"ntt_30", 0, 30},
    {"ntt_40", 0, 40},   {"ntt_25", 0, 25},   {"ntt_30_2", 0, 31}, {"ntt2_none", 1, 0},
    {"ntt2_time", 1, 1}, {"ntt2_area", 1, 2}, {"jt_none", 2, 0},   {"jt_25", 2, 25},
    {"jt_10", 2, 10},    {"jt_15", 2, 15},    {"jt2_none", 3, 0},  {"jt2_3", 3, 3},
    {"jt2_4", 3, 4},     {"jt2_5", 3, 5},     {"ddi_none", 4, 0},  {"ddi_25", 4, 25},
    {"ddi_25_1", 4, 99}, {"ddi_10", 4, 10},   {"ddi_12", 4, 12.5}, {"ddi_15", 4, 15},
    {"trw_none", 5, 0},  {"trw_25", 5, 25},   {"trw_10", 5, 10},   {"trw_15", 5, 15},
    {"KDD_none", 6, 0},  {"KDD_10", 6, 10},   {"ddi2_none", 7, 0}, {"ddi2_1", 7, 1},
    {"ddi2_2", 7, 3},    {"ddi2_3", 7, 4},    {"ddi2_4", 7, 5},
}};

QString text_of(const PlanRecord& record) {
    QStringList parts;
    for (double value : record) {
        parts << QString::number(value, 'g', 17);
    }
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

bool same_bits(const PlanRecord& a, const PlanRecord& b) {
    return std::memcmp(a.data(), b.data(), sizeof(double) * a.size()) == 0;
}

// One open dialog, driven by clicks on its buttons, checked after each click against the record
// the engine's rule keeps beside it.
class DrivenDialog {
public:
    explicit DrivenDialog(const PlanRecord& opened_with) : dialog_(nullptr) {
        for (std::size_t i = 0; i < kButtons.size(); ++i) {
            buttons_[i] = dialog_.findChild<QRadioButton*>(QLatin1String(kButtons[i].name));
        }
        // The restore makes each slot's choice again, slot 0 first, on frames with nothing
        // selected: as the engine's choices from a record of なし.
        for (int slot = 0; slot < kPlanSlots; ++slot) {
            telvana::choose_plan(model_, slot, opened_with[static_cast<std::size_t>(slot)]);
        }
    }

    bool found() const {
        for (const QRadioButton* button : buttons_) {
            if (button == nullptr) {
                return false;
            }
        }
        return true;
    }

    // Clicks the button as a user does and advances the engine's record by the same choice;
    // empty when the two agree afterwards, otherwise what differs.
    QString choose(std::size_t button) {
        buttons_[button]->click();
        telvana::choose_plan(model_, kButtons[button].slot, kButtons[button].code);
        ++clicks_;
        const QString wrong = mismatch();
        return wrong.isEmpty()
                   ? wrong
                   : QStringLiteral("%1: %2").arg(QLatin1String(kButtons[button].name), wrong);
    }

    // Clicks the buttons that bring the dialog to record, NTT(2) before NTT(1) so that an NTT(1)
    // plan chosen beside an NTT(2) one stays; empty when every click agreed and record is
    // reached.
    QString bring_to(const PlanRecord& record) {
        for (int slot : {1, 0, 2, 3, 4, 5, 6, 7}) {
            const auto k = static_cast<std::size_t>(slot);
            if (model_[k] != record[k]) {
                const QString wrong = choose(button_of(slot, record[k]));
                if (!wrong.isEmpty()) {
                    return wrong;
                }
            }
        }
        return same_bits(model_, record) ? QString() : QStringLiteral("not reached");
    }

    // The button that shows code in slot.
    std::size_t button_of(int slot, double code) const {
        for (std::size_t i = 0; i < kButtons.size(); ++i) {
            if (kButtons[i].slot == slot && kButtons[i].code == code) {
                return i;
            }
        }
        return kButtons.size();
    }

    // Empty when plan_opt is the engine's record bit for bit and each frame shows its code by
    // exactly one selected button; otherwise what differs.
    QString mismatch() const {
        if (!same_bits(plan_opt, model_)) {
            return QStringLiteral("dialog left %1, engine %2")
                .arg(text_of(plan_opt), text_of(model_));
        }
        for (std::size_t i = 0; i < kButtons.size(); ++i) {
            const bool shows =
                kButtons[i].code == model_[static_cast<std::size_t>(kButtons[i].slot)];
            if (buttons_[i]->isChecked() != shows) {
                return QStringLiteral("%1 is %2 beside %3")
                    .arg(QLatin1String(kButtons[i].name),
                         buttons_[i]->isChecked() ? QStringLiteral("selected")
                                                  : QStringLiteral("not selected"),
                         text_of(model_));
            }
        }
        return {};
    }

    unsigned long long clicks() const { return clicks_; }

private:
    frmOptions dialog_;
    std::array<QRadioButton*, kButtons.size()> buttons_{};
    PlanRecord model_{};
    unsigned long long clicks_ = 0;
};

} // namespace

class TestPlanChoices : public QObject {
    Q_OBJECT

private:
    telvana::test::UiFixture fixture_;

private slots:
    void init() {
        fixture_.fresh_settings();
        plan_opt = {};
    }

    void cleanup() {
        fixture_.verify_clean();
        plan_opt = {};
    }

    // The restore on opening makes each slot's choice again, slot 0 first: every pair of codes the
    // two NTT groups can hold, beside each code of every other slot.
    void opening_chooses_as_the_engine() {
        int openings = 0;
        for (const PlanRecord& ntt : telvana::reachable_records(PlanRecord{}, {0, 1})) {
            for (std::size_t column = 0; column < 6; ++column) {
                PlanRecord record = ntt;
                for (int slot = 2; slot < kPlanSlots; ++slot) {
                    const std::vector<double> codes = telvana::slot_codes(slot);
                    record[slot] = codes[column % codes.size()];
                }
                plan_opt = record;
                DrivenDialog driven(record);
                QVERIFY(driven.found());
                const QString wrong = driven.mismatch();
                QVERIFY2(
                    wrong.isEmpty(),
                    qPrintable(QStringLiteral("opened with %1: %2").arg(text_of(record), wrong)));
                ++openings;
            }
        }
        QCOMPARE(openings, 19 * 6);
    }

    // Every record the dialog can hold, every button from it, in one opening: the dialog is
    // brought to the record by clicks, each button is clicked, and the record is brought back;
    // every click is checked.
    void dialog_and_engine_choose_alike() {
        const std::vector<PlanRecord> records =
            telvana::reachable_records(PlanRecord{}, {0, 1, 2, 3, 4, 5, 6, 7});
        QCOMPARE(records.size(), std::size_t(19 * 4 * 4 * 6 * 4 * 2 * 5));
        DrivenDialog driven(PlanRecord{});
        QVERIFY(driven.found());
        for (const PlanRecord& record : records) {
            QString wrong = driven.bring_to(record);
            if (!wrong.isEmpty()) {
                QFAIL(qPrintable(QStringLiteral("towards %1, %2").arg(text_of(record), wrong)));
            }
            for (std::size_t button = 0; button < kButtons.size(); ++button) {
                wrong = driven.choose(button);
                if (!wrong.isEmpty()) {
                    QFAIL(qPrintable(QStringLiteral("from %1, %2").arg(text_of(record), wrong)));
                }
                wrong = driven.bring_to(record);
                if (!wrong.isEmpty()) {
                    QFAIL(qPrintable(
                        QStringLiteral("back to %1 after %2, %3")
                            .arg(text_of(record), QLatin1String(kButtons[button].name), wrong)));
                }
            }
        }
        qInfo("%zu records, %llu clicks checked", records.size(), driven.clicks());
    }
};

TELVANA_UI_TEST_MAIN(TestPlanChoices)
#include "test_plan_choices.moc"
