#pragma once

#include "chart/drawing.h"

#include <QByteArray>

namespace telvana::chart {

// The drawing as the bytes of an SVG file; empty when it cannot be written.
QByteArray svg_bytes(const Drawing& drawing);

} // namespace telvana::chart
