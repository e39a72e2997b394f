#include "ui/frm_options.h"

#include "engine/plan.h"
#include "ui/designed.h"
#include "ui/forms.h"
#include "ui/twips.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionGroupBox>
#include <qdrawutil.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace telvana {

namespace {

using Option = frmOptions::Option;

// Places and sizes in twips; left and top within the client area.
struct FrameDesign {
    const char* name;
    int slot;
    int left, top, width, height;
    int tab;
};

constexpr std::array<FrameDesign, kPlanSlots> kFrames = {{
    {"Frame1", 0, 240, 120, 2895, 2055, 0},
    {"Frame2", 2, 240, 2400, 2895, 1335, 4},
    {"Frame3", 1, 3240, 120, 2535, 1095, 9},
    {"Frame4", 3, 3240, 2400, 2535, 1335, 13},
    {"Frame5", 4, 240, 3960, 2895, 1815, 18},
    {"Frame6", 5, 3240, 5760, 2535, 1335, 24},
    {"Frame7", 6, 240, 5880, 2895, 855, 30},
    {"Frame8", 7, 3240, 3960, 2535, 1575, 36},
}};

constexpr int kCommand1Tab = 29;

// Every button stands 240 twips from its frame's left edge; top is within the frame.
struct OptionDesign {
    const char* name;
    int slot;
    double code;
    int top, width;
    int tab;
    int height = 255;
};

constexpr int kOptionLeft = 240;

// In the order of frmOptions::Option.
constexpr std::array<OptionDesign, frmOptions::kOptionCount> kOptions = {{
    {"ntt_none", 0, 0, 240, 735, 3},     {"ntt_10", 0, 10, 480, 2535, 1},
    {"ntt_15", 0, 15, 720, 2535, 2},     {"ntt_30", 0, 30, 960, 2535, 33},
    {"ntt_40", 0, 40, 1200, 2415, 35},   {"ntt_25", 0, 25, 1440, 2415, 42},
    {"ntt_30_2", 0, 31, 1680, 2415, 43}, {"ntt2_none", 1, 0, 240, 735, 10},
    {"ntt2_time", 1, 1, 480, 1335, 11},  {"ntt2_area", 1, 2, 720, 1335, 12},
    {"jt_none", 2, 0, 240, 855, 5, 300}, {"jt_25", 2, 25, 480, 2415, 6},
    {"jt_10", 2, 10, 720, 1575, 7},      {"jt_15", 2, 15, 960, 2055, 8},
    {"jt2_none", 3, 0, 240, 1335, 14},   {"jt2_3", 3, 3, 480, 1935, 15},
    {"jt2_4", 3, 4, 720, 1935, 16},      {"jt2_5", 3, 5, 960, 2055, 17},
    {"ddi_none", 4, 0, 240, 1335, 19},   {"ddi_25", 4, 25, 480, 1575, 20},
    {"ddi_25_1", 4, 99, 720, 1935, 34},  {"ddi_10", 4, 10, 960, 1935, 21},
    {"ddi_12", 4, 12.5, 1200, 2055, 22}, {"ddi_15", 4, 15, 1440, 1575, 23},
    {"trw_none", 5, 0, 240, 1935, 25},   {"trw_25", 5, 25, 480, 2175, 26},
    {"trw_10", 5, 10, 720, 2055, 27},    {"trw_15", 5, 15, 960, 2175, 28},
    {"KDD_none", 6, 0, 240, 1815, 31},   {"KDD_10", 6, 10, 480, 1815, 32},
    {"ddi2_none", 7, 0, 240, 1695, 37},  {"ddi2_1", 7, 1, 480, 1935, 38},
    {"ddi2_2", 7, 3, 720, 2055, 39},     {"ddi2_3", 7, 4, 960, 1815, 40},
    {"ddi2_4", 7, 5, 1200, 2055, 41},
}};

// The plan's name as the engine's catalogue gives it; code 0 is なし in every frame.
QString plan_caption(int slot, double code) {
    if (code == 0) {
        return QStringLiteral("なし");
    }
    const PlanEntry* entry = plan_entry(slot, code);
    return entry != nullptr ? QString::fromUtf8(entry->name) : QString();
}

// Draws a frame with its caption standing on the top border line, so that the first button,
// 240 twips below the frame's top, clears the caption and the line.
class FrameStyle : public QProxyStyle {
public:
    explicit FrameStyle(const QString& base) : QProxyStyle(base) {}

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override {
        if (control != CC_GroupBox) {
            return QProxyStyle::subControlRect(control, option, sub, widget);
        }
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        const QFontMetrics& metrics = option->fontMetrics;
        const QRect frame = option->rect.adjusted(0, metrics.height() / 2, 0, 0);
        switch (sub) {
        case SC_GroupBoxLabel: {
            const int width = box ? metrics.horizontalAdvance(box->text) : 0;
            return {option->rect.left() + twips_to_px(kCaptionIndent, widget), option->rect.top(),
                    width + 2 * kCaptionPadding, metrics.height()};
        }
        case SC_GroupBoxFrame:
            return frame;
        case SC_GroupBoxContents:
            return frame.adjusted(2, metrics.height() / 2 + 1, -2, -2);
        default:
            return QProxyStyle::subControlRect(control, option, sub, widget);
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRect label = subControlRect(control, option, SC_GroupBoxLabel, widget);
        const QRect frame = subControlRect(control, option, SC_GroupBoxFrame, widget);
        painter->save();
        painter->setClipRegion(QRegion(option->rect).subtracted(QRegion(label)));
        qDrawShadeRect(painter, frame, option->palette, true, 1, 0);
        painter->restore();
        drawItemText(painter, label.adjusted(kCaptionPadding, 0, -kCaptionPadding, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextHideMnemonic, option->palette,
                     option->state & State_Enabled, box->text, QPalette::WindowText);
    }

private:
    static constexpr int kCaptionIndent = 105; // twips from the frame's left edge
    static constexpr int kCaptionPadding = 2;  // pixels of gap in the line on either side
};

// A plan group's frame in the dialog, named by its slot's group name, drawn in `style`.
QGroupBox* make_frame(const FrameDesign& design, QStyle* style, QWidget* dialog) {
    const QString caption = QString::fromUtf8(plan_group_names[design.slot]);
    auto* frame = new QGroupBox(caption, dialog);
    frame->setObjectName(QLatin1String(design.name));
    frame->setAccessibleName(caption);
    frame->setStyle(style);
    frame->setGeometry(twips_rect(design.left, design.top, design.width, design.height, dialog));
    return frame;
}

// An option button in its frame, captioned with its plan's name.
QRadioButton* make_option(const OptionDesign& design, QGroupBox* frame, QWidget* dialog) {
    const QString caption = plan_caption(design.slot, design.code);
    auto* button = new QRadioButton(caption, frame);
    button->setObjectName(QLatin1String(design.name));
    button->setAccessibleName(caption);
    button->setGeometry(twips_rect(kOptionLeft, design.top, design.width, design.height, dialog));
    // A caption wider than its designed box (the font may be wider than the designed one) takes
    // the room up to the frame's inner edge.
    const int needed = button->sizeHint().width();
    if (needed > button->width()) {
        const int room = frame->contentsRect().right() + 1 - button->x();
        button->resize(std::min(needed, std::max(room, button->width())), button->height());
    }
    return button;
}

} // namespace

frmOptions::frmOptions(QWidget* owner) : QDialog(owner) {
    // Its caption's resource id is never looked up: this dialog's captions stay as designed.
    setObjectName(QStringLiteral("frmOptions"));
    fixed_dialog(*this, QStringLiteral("ｵﾌﾟｼｮﾝ"), QStringLiteral("1041"), 6015, 7320);

    // Controls by their tab-order number, for the focus chain.
    std::vector<std::pair<int, QWidget*>> tab_order;
    std::array<QButtonGroup*, kPlanSlots> groups{};

    auto* frame_style = new FrameStyle(QApplication::style()->name());
    for (const FrameDesign& design : kFrames) {
        frames_[design.slot] = make_frame(design, frame_style, this);
        // Exclusive: selecting one button of the frame unselects the others; none is selected
        // at first.
        groups[design.slot] = new QButtonGroup(frames_[design.slot]);
    }

    for (int i = 0; i < kOptionCount; ++i) {
        const OptionDesign& design = kOptions[i];
        QRadioButton* button = make_option(design, frames_[design.slot], this);
        groups[design.slot]->addButton(button);
        options_[i] = button;
        tab_order.emplace_back(design.tab, button);
        const auto option = static_cast<Option>(i);
        connect(button, &QRadioButton::toggled, this, [this, option](bool selected) {
            if (selected) {
                (this->*handlers_[option])();
            }
        });
    }

    Command1 = place<QPushButton>(this, "Command1", {1080, 6840, 1215, 375});
    Command1->setText(QStringLiteral("戻る"));
    // Not a default button: Enter on an option button must not close the dialog.
    Command1->setAutoDefault(false);
    tab_order.emplace_back(kCommand1Tab, Command1);
    connect(Command1, &QPushButton::clicked, this, &frmOptions::Command1_Click);

    // The dialog's last child, so that it outlives the frames that use it.
    frame_style->setParent(this);

    std::sort(tab_order.begin(), tab_order.end());
    for (std::size_t i = 1; i < tab_order.size(); ++i) {
        setTabOrder(tab_order[i - 1].second, tab_order[i].second);
    }

    Form_Load();
}

void frmOptions::Form_Load() {
    forms::loaded(this);
    // Per slot, the frame's buttons are tried top to bottom by their codes; a value that matches
    // none of them selects the frame's なし (code 0).
    for (int slot = 0; slot < kPlanSlots; ++slot) {
        std::optional<Option> none;
        std::optional<Option> chosen;
        for (int i = 0; i < kOptionCount; ++i) {
            const OptionDesign& design = kOptions[i];
            if (design.slot != slot) {
                continue;
            }
            if (design.code == 0) {
                none = static_cast<Option>(i);
            } else if (!chosen && plan_opt[slot] == design.code) {
                chosen = static_cast<Option>(i);
            }
        }
        select(chosen ? *chosen : *none);
    }
}

void frmOptions::Command1_Click() { close(); }

const std::array<frmOptions::Handler, frmOptions::kOptionCount> frmOptions::handlers_ = {
    &frmOptions::ntt_none_Click,  &frmOptions::ntt_10_Click,    &frmOptions::ntt_15_Click,
    &frmOptions::ntt_30_Click,    &frmOptions::ntt_40_Click,    &frmOptions::ntt_25_Click,
    &frmOptions::ntt_30_2_Click,  &frmOptions::ntt2_none_Click, &frmOptions::ntt2_time_Click,
    &frmOptions::ntt2_area_Click, &frmOptions::jt_none_Click,   &frmOptions::jt_25_Click,
    &frmOptions::jt_10_Click,     &frmOptions::jt_15_Click,     &frmOptions::jt2_none_Click,
    &frmOptions::jt2_3_Click,     &frmOptions::jt2_4_Click,     &frmOptions::jt2_5_Click,
    &frmOptions::ddi_none_Click,  &frmOptions::ddi_25_Click,    &frmOptions::ddi_25_1_Click,
    &frmOptions::ddi_10_Click,    &frmOptions::ddi_12_Click,    &frmOptions::ddi_15_Click,
    &frmOptions::trw_none_Click,  &frmOptions::trw_25_Click,    &frmOptions::trw_10_Click,
    &frmOptions::trw_15_Click,    &frmOptions::KDD_none_Click,  &frmOptions::KDD_10_Click,
    &frmOptions::ddi2_none_Click, &frmOptions::ddi2_1_Click,    &frmOptions::ddi2_2_Click,
    &frmOptions::ddi2_3_Click,    &frmOptions::ddi2_4_Click,
};

void frmOptions::ntt_none_Click() { write_code(ntt_none); }

void frmOptions::ntt_10_Click() { write_code(ntt_10); }

void frmOptions::ntt_15_Click() { write_code(ntt_15); }

void frmOptions::ntt_30_Click() { write_code(ntt_30); }

void frmOptions::ntt_25_Click() { write_code(ntt_25); }

void frmOptions::ntt_30_2_Click() { write_code(ntt_30_2); }

void frmOptions::ntt2_none_Click() { write_code(ntt2_none); }

void frmOptions::jt_none_Click() { write_code(jt_none); }

void frmOptions::jt_25_Click() { write_code(jt_25); }

void frmOptions::jt_10_Click() { write_code(jt_10); }

void frmOptions::jt_15_Click() { write_code(jt_15); }

void frmOptions::jt2_none_Click() { write_code(jt2_none); }

void frmOptions::jt2_3_Click() { write_code(jt2_3); }

void frmOptions::jt2_4_Click() { write_code(jt2_4); }

void frmOptions::jt2_5_Click() { write_code(jt2_5); }

void frmOptions::ddi_none_Click() { write_code(ddi_none); }

void frmOptions::ddi_25_Click() { write_code(ddi_25); }

void frmOptions::ddi_25_1_Click() { write_code(ddi_25_1); }

void frmOptions::ddi_10_Click() { write_code(ddi_10); }

void frmOptions::ddi_12_Click() { write_code(ddi_12); }

void frmOptions::ddi_15_Click() { write_code(ddi_15); }

void frmOptions::trw_none_Click() { write_code(trw_none); }

void frmOptions::trw_25_Click() { write_code(trw_25); }

void frmOptions::trw_10_Click() { write_code(trw_10); }

void frmOptions::trw_15_Click() { write_code(trw_15); }

void frmOptions::KDD_none_Click() { write_code(KDD_none); }

void frmOptions::KDD_10_Click() { write_code(KDD_10); }

void frmOptions::ddi2_none_Click() { write_code(ddi2_none); }

void frmOptions::ddi2_1_Click() { write_code(ddi2_1); }

void frmOptions::ddi2_2_Click() { write_code(ddi2_2); }

void frmOptions::ddi2_3_Click() { write_code(ddi2_3); }

void frmOptions::ddi2_4_Click() { write_code(ddi2_4); }

void frmOptions::write_code(Option button) {
    const OptionDesign& design = kOptions[button];
    plan_opt[design.slot] = design.code;
}

void frmOptions::ntt2_time_Click() {
    write_code(ntt2_time);
    select(ntt_none);
}

void frmOptions::ntt2_area_Click() {
    write_code(ntt2_area);
    select(ntt_none);
}

void frmOptions::ntt_40_Click() {
    write_code(ntt_40);
    plan_opt[1] = 0;
    select(ntt2_none);
}

void frmOptions::select(Option button) { options_[button]->setChecked(true); }

} // namespace telvana
