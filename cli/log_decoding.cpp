#include "cli/log_decoding.h"

#include "platform/windows_header.h"

#include <QByteArray>
#include <QString>

namespace telvana::cli {

Cp932Decoder::Cp932Decoder() {
    // Qt's own converters (ICU); Windows builds without ICU use the system's code page API.
    auto decoder = std::make_unique<QStringDecoder>("windows-31j");
    if (decoder->isValid()) {
        decoder_ = std::move(decoder);
    }
}

bool Cp932Decoder::available() const {
#ifdef _WIN32
    // Always true here, since decode falls back on the system call when decoder_ is null.
    return true;
#else
    return decoder_ != nullptr;
#endif
}

bool Cp932Decoder::decode(std::string_view line, std::string& utf8) {
    QString text;
    if (decoder_) {
        // Each line is decoded by itself; state left by a refused line must not reach the next
        // one.
        decoder_->resetState();
        text = QString(
            decoder_->decode(QByteArrayView(line.data(), static_cast<qsizetype>(line.size()))));
        // A lead byte at the end of the line waits for its second byte: a line feed shows it.
        text += QString(decoder_->decode(QByteArrayView("\n", 1)));
        // A line feed is no valid second byte in code page 932, so a dangling lead byte shows up
        // as an error or a missing line feed.
        if (decoder_->hasError() || !text.endsWith(QLatin1Char('\n'))) {
            return false;
        }
        text.chop(1);
    } else {
#ifdef _WIN32
        const int size = static_cast<int>(line.size());
        // The first call only measures, and MB_ERR_INVALID_CHARS makes it fail on bad bytes
        // instead of replacing them. An empty line would also give 0, but to_utf8 returns for
        // ASCII, empty lines included, before it gets here.
        const int length =
            MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, line.data(), size, nullptr, 0);
        if (length <= 0) {
            return false;
        }
        std::wstring wide(static_cast<std::size_t>(length), L'\0');
        MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, line.data(), size, wide.data(), length);
        text = QString::fromWCharArray(wide.data(), length);
#else
        return false;
#endif
    }
    const QByteArray bytes = text.toUtf8();
    utf8.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

} // namespace telvana::cli
