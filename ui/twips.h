#pragma once

#include <QRect>

class QWidget;

namespace telvana {

inline constexpr int kTwipsPerInch = 1440;

// Pixels for a length in twips on the widget's screen: twips × logical dpi / 1440.
int twips_to_px(int twips, const QWidget* widget);
int twips_to_px_y(int twips, const QWidget* widget);
double px_to_twips(int px, const QWidget* widget);
double px_to_twips_y(int px, const QWidget* widget);

// A designed place and size in twips as a pixel rectangle.
QRect twips_rect(int left, int top, int width, int height, const QWidget* widget);

} // namespace telvana
