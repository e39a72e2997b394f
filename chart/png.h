#pragma once

#include "chart/drawing.h"

#include <QByteArray>

namespace telvana::chart {

// The drawing painted by QPainter, as the bytes of a PNG file; empty when it cannot be painted.
// Needs a QGuiApplication.
QByteArray png_bytes(const Drawing& drawing);

} // namespace telvana::chart
