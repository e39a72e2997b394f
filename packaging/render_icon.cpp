// Renders the program's icon at another size for the desktop, nearest-neighbour so that its
// pixels stay sharp:
//   telvana_render_icon SOURCE SIZE OUTPUT.png   one square PNG, SIZE pixels a side
//   telvana_render_icon SOURCE icns OUTPUT.icns  a macOS icon file, 16 to 1024 pixels
// Exit status: 0 written, 1 the source cannot be read or the output written, 2 bad arguments.

#include "platform/png_file.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

constexpr int kMaxSize = 1024;

QImage render(const QImage& source, int size) {
    return source.convertToFormat(QImage::Format_ARGB32)
        .scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void append_be32(QByteArray& out, quint32 value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.append(static_cast<char>((value >> shift) & 0xFF));
    }
}

// An .icns file is "icns", its whole length, then entries of a four-letter type, the entry's
// length (header included) and the data; every type below holds a PNG. Lengths are big-endian.
QByteArray icns_bytes(const QImage& source) {
    struct Entry {
        const char* type;
        int size;
    };
    static constexpr Entry kEntries[] = {
        {"icp4", 16},  {"ic11", 32},  {"icp5", 32},  {"ic12", 64},  {"ic07", 128},
        {"ic13", 256}, {"ic08", 256}, {"ic14", 512}, {"ic09", 512}, {"ic10", 1024},
    };
    QByteArray body;
    for (const Entry& entry : kEntries) {
        const QByteArray png = telvana::png_file_bytes(render(source, entry.size));
        if (png.isEmpty()) {
            return {};
        }
        body.append(entry.type, 4);
        append_be32(body, static_cast<quint32>(png.size() + 8));
        body.append(png);
    }
    QByteArray out("icns");
    append_be32(out, static_cast<quint32>(body.size() + 8));
    out.append(body);
    return out;
}

bool write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fputs("usage: telvana_render_icon SOURCE SIZE|icns OUTPUT\n", stderr);
        return 2;
    }
    const QString source_path = QString::fromLocal8Bit(argv[1]);
    const QString kind = QString::fromLocal8Bit(argv[2]);
    const QString output_path = QString::fromLocal8Bit(argv[3]);

    int size = 0;
    if (kind != QLatin1String("icns")) {
        bool ok = false;
        size = kind.toInt(&ok);
        if (!ok || size < 1 || size > kMaxSize) {
            std::fprintf(stderr, "telvana_render_icon: size must be 1 to %d or icns, not %s\n",
                         kMaxSize, argv[2]);
            return 2;
        }
    }

    const QImage source(source_path);
    if (source.isNull()) {
        std::fprintf(stderr, "telvana_render_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray bytes =
        size > 0 ? telvana::png_file_bytes(render(source, size)) : icns_bytes(source);
    if (bytes.isEmpty() || !write_file(output_path, bytes)) {
        QFile::remove(output_path);
        std::fprintf(stderr, "telvana_render_icon: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
