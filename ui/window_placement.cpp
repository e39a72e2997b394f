#include "ui/window_placement.h"

#include "settings/placement.h"
#include "ui/twips.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace telvana {

namespace {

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

void placement_load(QWidget& window) {
    const StoredPlacement stored = placement_read();
    const int dpi_x = window.logicalDpiX();
    const int dpi_y = window.logicalDpiY();
    const QRect outer(twips_to_px(stored.left, dpi_x), twips_to_px(stored.top, dpi_y),
                      twips_to_px(stored.width, dpi_x), twips_to_px(stored.height, dpi_y));
    window.move(outer.topLeft());
    window.resize(outer.size());
    new FrameKeeper(&window, outer);
}

void placement_save(QWidget& window) {
    if (window.windowState() & Qt::WindowMinimized) {
        return;
    }
    const int dpi_x = window.logicalDpiX();
    const int dpi_y = window.logicalDpiY();
    const QRect outer = window.frameGeometry();
    StoredPlacement stored;
    stored.left = static_cast<float>(px_to_twips(outer.left(), dpi_x));
    stored.top = static_cast<float>(px_to_twips(outer.top(), dpi_y));
    stored.width = static_cast<float>(px_to_twips(outer.width(), dpi_x));
    stored.height = static_cast<float>(px_to_twips(outer.height(), dpi_y));
    // A store that cannot be written loses only these values; the window closes as usual.
    placement_write(stored);
}

} // namespace telvana
