/*
 * Scales by dpi over 1440, with every widget overload ending in the one rounding, clamping
 * conversion.
 */
#include "ui/twips.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace telvana {

int twips_to_px(double twips, int dpi) {
    const double px = std::round(twips * dpi / kTwipsPerInch);
    // Clamped while still a double, because casting one beyond int's range is undefined.
    return static_cast<int>(std::clamp(px, -double(QWIDGETSIZE_MAX), double(QWIDGETSIZE_MAX)));
}

double px_to_twips(int px, int dpi) { return double(px) * kTwipsPerInch / dpi; }

int twips_to_px(int twips, const QWidget* widget) {
    return twips_to_px(double(twips), widget->logicalDpiX());
}

int twips_to_px_y(int twips, const QWidget* widget) {
    return twips_to_px(double(twips), widget->logicalDpiY());
}

QRect twips_rect(int left, int top, int width, int height, const QWidget* widget) {
    // Each value rounds alone: at 96 dpi, left 7 and width 7 both give 0, though 14 twips give 1.
    return {twips_to_px(left, widget), twips_to_px_y(top, widget), twips_to_px(width, widget),
            twips_to_px_y(height, widget)};
}

} // namespace telvana
