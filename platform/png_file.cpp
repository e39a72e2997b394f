/*
 * Encodes an image to PNG in memory; a failed save discards any bytes already written.
 */
#include "platform/png_file.h"

#include <QBuffer>

namespace telvana {

QByteArray png_file_bytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        return {};
    }
    return bytes;
}

} // namespace telvana
