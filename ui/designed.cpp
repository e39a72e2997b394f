#include "ui/designed.h"

#include "platform/fonts.h"
#include "ui/twips.h"

#include <QColor>
#include <QDialog>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace telvana {

namespace {

// WCAG's relative luminance of an sRGB colour, 0 for black to 1 for white.
double relative_luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

// WCAG's contrast ratio, from 1 (the same luminance) to 21 (black on white).
double contrast_ratio(const QColor& a, const QColor& b) {
    const double la = relative_luminance(a);
    const double lb = relative_luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The least contrast of normal text that WCAG counts as legible (its level AA).
constexpr double kLegibleContrast = 4.5;

} // namespace

QWidget* place(QWidget* control, const char* name, const Place& at) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(twips_rect(at.left, at.top, at.width, at.height, control->parentWidget()));
    return control;
}

QLabel* label(QWidget* parent, const char* name, const char* caption, const Place& at) {
    auto* control = place<QLabel>(parent, name, at);
    control->setText(QString::fromUtf8(caption));
    control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return control;
}

QColor legible_text_colour(const QColor& designed, const QPalette& palette,
                           QPalette::ColorGroup group) {
    const QColor background = palette.color(group, QPalette::Window);
    const double kept = contrast_ratio(designed, background);
    if (kept >= kLegibleContrast) {
        return designed;
    }
    const QColor own = palette.color(group, QPalette::WindowText);
    return contrast_ratio(own, background) > kept ? own : designed;
}

void designed_text_colour(QLabel& label, const QColor& designed) {
    // Labels draw no background of their own: the text stands on the parent's.
    const QWidget* parent = label.parentWidget();
    const QPalette& inherited = parent ? parent->palette() : label.palette();
    QPalette palette; // only the text colour set; every other role follows the parent's
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::WindowText,
                         legible_text_colour(designed, inherited, group));
    }
    label.setPalette(palette);
}

void fixed_dialog(QDialog& dialog, const QString& caption, const QString& tag, int width,
                  int height) {
    dialog.setWindowTitle(caption);
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog.setProperty("Tag", tag);
    dialog.setFont(window_font());
    dialog.setFixedSize(twips_to_px(width, &dialog), twips_to_px_y(height, &dialog));
}

} // namespace telvana
