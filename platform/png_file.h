#pragma once

#include <QByteArray>
#include <QImage>

namespace telvana {

// The image as the bytes of a PNG file; empty when it cannot be encoded.
QByteArray png_file_bytes(const QImage& image);

} // namespace telvana
