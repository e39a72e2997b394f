#include "settings/placement.h"

#include "platform/numtext.h"
#include "platform/settings_store.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace telvana {

namespace {

const QString kApplication = QStringLiteral("Telvana!");
const QString kSection = QStringLiteral("Settings");

enum Measure { Left, Top, Width, Height };

struct Key {
    const char* name;
    float fallback; // twips
};

constexpr Key kKeys[] = {
    {"MainLeft", 1000},
    {"MainTop", 1000},
    {"MainWidth", 4305},
    {"MainHeight", 4905},
};

// Holds the outer frame that the window must have. The frame's margins are unknown until the
// window manager has framed the window, so the client size that gives this outer size is set
// again whenever they become known or change; without this the restored size would grow by the
// frame at every run. Stops once real margins were applied or the user starts using the window.
class FrameKeeper : public QObject {
public:
    FrameKeeper(QWidget* window, QRect outer) : QObject(window), window_(window), outer_(outer) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
            if (watched == window_ && window_->windowHandle()) {
                window_->windowHandle()->installEventFilter(this);
            }
            correct();
            break;
        case QEvent::Expose:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            correct();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::KeyPress:
            finish();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void correct() {
        QWindow* handle = window_->windowHandle();
        if (!handle || !window_->isVisible() || !handle->isExposed() || window_->isMaximized() ||
            window_->isMinimized()) {
            return;
        }
        const QMargins frame = handle->frameMargins();
        if (!applied_ || frame != applied_margins_) {
            const QPoint position =
                applied_ ? window_->frameGeometry().topLeft() : outer_.topLeft();
            window_->resize(outer_.width() - frame.left() - frame.right(),
                            outer_.height() - frame.top() - frame.bottom());
            window_->move(position);
            applied_ = true;
            applied_margins_ = frame;
        }
        if (!frame.isNull()) {
            finish();
        }
    }

    void finish() {
        if (QWindow* handle = window_->windowHandle()) {
            handle->removeEventFilter(this);
        }
        window_->removeEventFilter(this);
        deleteLater();
    }

    QWidget* window_;
    QRect outer_;
    bool applied_ = false;
    QMargins applied_margins_;
};

} // namespace

float placement_read_twips(const QString& text, float fallback) {
    return read_single(text).value_or(fallback);
}

int placement_to_px(float twips, int dpi) {
    const double px = std::round(double(twips) * dpi / 1440);
    return static_cast<int>(std::clamp(px, -double(QWIDGETSIZE_MAX), double(QWIDGETSIZE_MAX)));
}

float placement_to_twips(int px, int dpi) { return static_cast<float>(double(px) * 1440 / dpi); }

void placement_load(QWidget& window) {
    const int dpi_x = window.logicalDpiX();
    const int dpi_y = window.logicalDpiY();
    QRect outer = window.frameGeometry();
    for (int measure = Left; measure <= Height; ++measure) {
        const Key& key = kKeys[measure];
        const QString text = settings_store::read(
            kApplication, kSection, QString::fromLatin1(key.name), write_single(key.fallback));
        // A text that is no number, or out of single-precision range, takes the default.
        const float twips = placement_read_twips(text, key.fallback);
        switch (measure) {
        case Left:
            outer.moveLeft(placement_to_px(twips, dpi_x));
            window.move(outer.topLeft());
            break;
        case Top:
            outer.moveTop(placement_to_px(twips, dpi_y));
            window.move(outer.topLeft());
            break;
        case Width:
            outer.setWidth(placement_to_px(twips, dpi_x));
            window.resize(outer.width(), window.height());
            break;
        case Height:
            outer.setHeight(placement_to_px(twips, dpi_y));
            window.resize(window.width(), outer.height());
            break;
        }
    }
    new FrameKeeper(&window, outer);
}

void placement_save(QWidget& window) {
    if (window.windowState() & Qt::WindowMinimized) {
        return;
    }
    const int dpi_x = window.logicalDpiX();
    const int dpi_y = window.logicalDpiY();
    const QRect outer = window.frameGeometry();
    const float values[] = {
        placement_to_twips(outer.left(), dpi_x), placement_to_twips(outer.top(), dpi_y),
        placement_to_twips(outer.width(), dpi_x), placement_to_twips(outer.height(), dpi_y)};
    std::vector<std::pair<QString, QString>> texts;
    for (int measure = Left; measure <= Height; ++measure) {
        texts.emplace_back(QString::fromLatin1(kKeys[measure].name), write_single(values[measure]));
    }
    // A store that cannot be written loses only these values; the window closes as usual.
    settings_store::write(kApplication, kSection, texts);
}

} // namespace telvana
