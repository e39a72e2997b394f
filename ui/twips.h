#pragma once

#include <QRect>

class QWidget;

namespace telvana {

// Places and sizes are designed and stored in twips: 1/1440 inch, 15 to a pixel at 96 dpi.
inline constexpr int kTwipsPerInch = 1440;

// Twips as pixels at dpi, rounded half away from zero and held within the reach of a widget
// (QWIDGETSIZE_MAX either way), so that no value wraps around the range of an int.
int twips_to_px(double twips, int dpi);
// Pixels as twips at dpi.
double px_to_twips(int px, int dpi);

// Pixels for a length in twips on the widget's screen, across and down.
int twips_to_px(int twips, const QWidget* widget);
int twips_to_px_y(int twips, const QWidget* widget);

// A designed place and size in twips as a pixel rectangle.
QRect twips_rect(int left, int top, int width, int height, const QWidget* widget);

} // namespace telvana
