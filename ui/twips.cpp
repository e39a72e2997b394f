#include "ui/twips.h"

#include <QWidget>

#include <cmath>

namespace telvana {

int twips_to_px(int twips, const QWidget* widget) {
    return static_cast<int>(std::lround(double(twips) * widget->logicalDpiX() / kTwipsPerInch));
}

int twips_to_px_y(int twips, const QWidget* widget) {
    return static_cast<int>(std::lround(double(twips) * widget->logicalDpiY() / kTwipsPerInch));
}

double px_to_twips(int px, const QWidget* widget) {
    return double(px) * kTwipsPerInch / widget->logicalDpiX();
}

double px_to_twips_y(int px, const QWidget* widget) {
    return double(px) * kTwipsPerInch / widget->logicalDpiY();
}

QRect twips_rect(int left, int top, int width, int height, const QWidget* widget) {
    return {twips_to_px(left, widget), twips_to_px_y(top, widget), twips_to_px(width, widget),
            twips_to_px_y(height, widget)};
}

} // namespace telvana
