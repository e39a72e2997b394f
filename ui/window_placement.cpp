#include "ui/window_placement.h"

#include "settings/placement.h"
#include "ui/twips.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace telvana {

namespace {

// The title bar is taken as the top 300 twips of the outer frame (20 pixels at 96 dpi, about
// what window managers draw); a window can be grabbed while a piece of it 600 x 120 twips
// (40 x 8 pixels at 96 dpi) lies on a screen's available area.
constexpr double kTitleHeight = 300;
constexpr double kGripWidth = 600;
constexpr double kGripHeight = 120;

// The distance between two rectangles, squared; 0 when they overlap. In 64 bits, as stored
// places reach QWIDGETSIZE_MAX.
std::int64_t distance2(const QRect& a, const QRect& b) {
    const std::int64_t dx = std::max<std::int64_t>(
        {0, std::int64_t(b.left()) - a.right(), std::int64_t(a.left()) - b.right()});
    const std::int64_t dy = std::max<std::int64_t>(
        {0, std::int64_t(b.top()) - a.bottom(), std::int64_t(a.top()) - b.bottom()});
    return dx * dx + dy * dy;
}

std::int64_t overlap(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : std::int64_t(common.width()) * common.height();
}

// The area that holds the largest part of the frame, or the nearest one when none holds any.
QRect landing_area(const QRect& outer, const QList<QRect>& areas) {
    QRect best = areas.first();
    for (const QRect& area : areas) {
        if (overlap(outer, area) > overlap(outer, best) ||
            (overlap(outer, best) == 0 && distance2(outer, area) < distance2(outer, best))) {
            best = area;
        }
    }
    return best;
}

// Whether the areas show a usable part of the frame: a strip along its whole width or height (a
// window pushed past one edge of the screens), or at least a quarter of it. Together with a title
// bar that can be grabbed, this keeps a window the user parked at an edge, and brings in one of
// which only a corner shows (a place stored at a smaller scale, where the screens were larger).
bool shows_usable_part(const QRect& outer, const QList<QRect>& areas) {
    QRegion shown;
    for (const QRect& area : areas) {
        shown |= area.intersected(outer);
    }
    std::int64_t total = 0;
    for (const QRect& piece : shown) {
        if (piece.width() == outer.width() || piece.height() == outer.height()) {
            return true;
        }
        total += std::int64_t(piece.width()) * piece.height();
    }
    return 4 * total >= std::int64_t(outer.width()) * outer.height();
}

// One measure of the size: kept when the screens together can hold it, else the landing area's;
// never below what the window system allows.
int held(int length, int least, int desktop, int area) {
    return std::max(length > desktop ? area : length, least);
}

// Keeps the outer size that the user or the program gave the window, in twips, when the scale of
// its screen changes under it: a window system that keeps a window's size in device pixels as it
// is dragged onto a monitor of another scale (X11) would otherwise halve or double it in twips,
// cutting off the controls, which stay at their designed places. It starts with the size given
// at load; once the frame is settled, a change of size at an unchanged scale is the user's (or
// the program's) and is kept from then on, while one that comes with a change of scale or dpi
// is undone once the change is through.
// Which of the two a change is can only be told once the window system's events for it are all
// in: the new size can come before the window reports the new scale (Qt 6.8 resizes the window
// on the new screen's scale and only then updates its device pixel ratio; X11 reports the new
// place before the new screen), so each change is judged after the events at hand.
class ScaleKeeper : public QObject {
public:
    explicit ScaleKeeper(QWidget* window, const QSize& outer)
        : QObject(window), window_(window), scale_(scale_of(*window)) {
        setObjectName(name());
        keep(outer);
        window->installEventFilter(this);
    }

    static QString name() { return QStringLiteral("telvana-scale-keeper"); }

    // The window's keeper, if it has one.
    static ScaleKeeper* of(const QWidget& window) {
        return static_cast<ScaleKeeper*>(
            window.findChild<QObject*>(name(), Qt::FindDirectChildrenOnly));
    }

    // From now on a change of size at an unchanged scale is kept: the frame is settled.
    void start_keeping() { keeping_ = true; }

    // Judges the changes of size since the last call: gives the window back its kept size if the
    // scale has changed since it was kept, else keeps the new size once the frame is settled.
    void settle() {
        pending_ = false;
        // A maximised or minimised window has the window system's size; its own size is put
        // right when it is normal again.
        if (!normal()) {
            return;
        }
        const Scale now = scale_of(*window_);
        if (now == scale_) {
            if (keeping_) {
                keep(outer());
            }
            return;
        }
        scale_ = now;
        const QSize wanted(twips_to_px(width_, scale_.dpi_x), twips_to_px(height_, scale_.dpi_y));
        const QWindow* handle = window_->windowHandle();
        const QMargins frame = handle ? handle->frameMargins() : QMargins();
        if (outer() != wanted) {
            window_->resize(wanted.shrunkBy(frame));
        }
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
            observe();
        }
        return false;
    }

private:
    struct Scale {
        qreal ratio;
        int dpi_x;
        int dpi_y;
        bool operator==(const Scale& other) const {
            return ratio == other.ratio && dpi_x == other.dpi_x && dpi_y == other.dpi_y;
        }
        bool operator!=(const Scale& other) const { return !(*this == other); }
    };

    static Scale scale_of(const QWidget& window) {
        return {window.devicePixelRatioF(), window.logicalDpiX(), window.logicalDpiY()};
    }

    bool normal() const {
        return !(window_->windowState() &
                 (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    }

    QSize outer() const {
        const QWindow* handle = window_->windowHandle();
        return handle ? handle->frameGeometry().size() : window_->frameGeometry().size();
    }

    void keep(const QSize& outer) {
        width_ = px_to_twips(outer.width(), scale_.dpi_x);
        height_ = px_to_twips(outer.height(), scale_.dpi_y);
    }

    void observe() {
        if (!normal() || pending_) {
            return;
        }
        // The window system reports the new size, place, screen and scale in any order; the
        // change is judged once they are all in.
        pending_ = true;
        QMetaObject::invokeMethod(this, &ScaleKeeper::settle, Qt::QueuedConnection);
    }

    QWidget* window_;
    Scale scale_;
    double width_ = 0;
    double height_ = 0;
    bool pending_ = false;
    bool keeping_ = false;
};

// Holds the outer frame that the window must have. The frame's margins are unknown until the
// window manager has framed the window, so the client size that gives this outer size is set
// again whenever they become known or change; without this the restored size would grow by the
// frame at every run. Stops once real margins were applied or the user starts using the window.
class FrameKeeper : public QObject {
public:
    explicit FrameKeeper(QWidget* window, QRect outer, QSize least_client, ScaleKeeper* scale)
        : QObject(window), window_(window), outer_(outer), least_client_(least_client),
          scale_(scale) {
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
            // An outer size smaller than the frame itself gives the least client size.
            window_->resize(QSize(outer_.width() - frame.left() - frame.right(),
                                  outer_.height() - frame.top() - frame.bottom())
                                .expandedTo(least_client_));
            window_->move(position);
            applied_ = true;
            applied_margins_ = frame;
        }
        if (!frame.isNull()) {
            finish();
        }
    }

    void finish() {
        if (scale_) {
            scale_->start_keeping();
        }
        if (QWindow* handle = window_->windowHandle()) {
            handle->removeEventFilter(this);
        }
        window_->removeEventFilter(this);
        deleteLater();
    }

    QWidget* window_;
    QRect outer_;
    QSize least_client_;
    QPointer<ScaleKeeper> scale_;
    bool applied_ = false;
    QMargins applied_margins_;
};

} // namespace

QRect placement_within_reach(const QRect& outer, const QRect& desktop, const QList<QRect>& areas,
                             const QSize& least, int dpi_x, int dpi_y) {
    if (areas.isEmpty()) {
        return outer;
    }
    const QRect landing = landing_area(outer, areas);
    QRect placed(outer.left(), outer.top(),
                 held(outer.width(), least.width(), desktop.width(), landing.width()),
                 held(outer.height(), least.height(), desktop.height(), landing.height()));

    const QSize grip(twips_to_px(kGripWidth, dpi_x), twips_to_px(kGripHeight, dpi_y));
    const int title_height = twips_to_px(kTitleHeight, dpi_y);
    const auto usable = [&](const QRect& frame) {
        const QRect title(frame.left(), frame.top(), frame.width(),
                          std::min(title_height, frame.height()));
        const bool grabbable = std::any_of(areas.begin(), areas.end(), [&](const QRect& area) {
            const QRect shown = title.intersected(area);
            return shown.width() >= std::min(grip.width(), title.width()) &&
                   shown.height() >= std::min(grip.height(), title.height());
        });
        return grabbable && shows_usable_part(frame, areas);
    };
    if (usable(placed)) {
        return placed;
    }
    // Onto a screen, keeping the size and moving it no further than needed: wholly within the
    // screen's available area where the frame fits there, else from its top left corner. The
    // nearest screen where that shows a usable part is taken, so that the next run, which reads
    // the place back, leaves it there; failing that, the nearest.
    const auto moved_onto = [&placed](const QRect& area) {
        return placed.translated(
            std::clamp(placed.left(), area.left(),
                       std::max(area.left(), area.right() - placed.width() + 1)) -
                placed.left(),
            std::clamp(placed.top(), area.top(),
                       std::max(area.top(), area.bottom() - placed.height() + 1)) -
                placed.top());
    };
    QList<QRect> nearest_first = areas;
    std::stable_sort(nearest_first.begin(), nearest_first.end(),
                     [&placed](const QRect& a, const QRect& b) {
                         return distance2(placed, a) < distance2(placed, b);
                     });
    for (const QRect& area : nearest_first) {
        const QRect moved = moved_onto(area);
        if (usable(moved)) {
            return moved;
        }
    }
    return moved_onto(nearest_first.first());
}

void placement_load(QWidget& window) {
    const StoredPlacement stored = placement_read();
    const int dpi_x = window.logicalDpiX();
    const int dpi_y = window.logicalDpiY();
    QRect desktop;
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        desktop |= screen->geometry();
        areas << screen->availableGeometry();
    }
    // The least client area: what the window's layout needs (its menu bar), and as wide as the
    // piece of title bar a user needs to grab the window, so that a stored size of nothing does
    // not open a sliver that can hardly be seen. The window system adds its frame to this and
    // may hold the window larger still (Windows does, to its least tracking size).
    const QSize least_client = window.minimumSize()
                                   .expandedTo(window.minimumSizeHint())
                                   .expandedTo(QSize(twips_to_px(kGripWidth, dpi_x), 1));
    const QRect outer = placement_within_reach(
        QRect(twips_to_px(stored.left, dpi_x), twips_to_px(stored.top, dpi_y),
              twips_to_px(stored.width, dpi_x), twips_to_px(stored.height, dpi_y)),
        desktop, areas, least_client, dpi_x, dpi_y);
    window.move(outer.topLeft());
    window.resize(outer.size());
    ScaleKeeper* scale = ScaleKeeper::of(window);
    if (!scale) {
        scale = new ScaleKeeper(&window, outer.size());
    }
    new FrameKeeper(&window, outer, least_client, scale);
}

void placement_save(QWidget& window) {
    if (window.windowState() & Qt::WindowMinimized) {
        return;
    }
    // A size that a change of scale has just imposed is not the user's: it is put right first.
    if (ScaleKeeper* keeper = ScaleKeeper::of(window)) {
        keeper->settle();
    }
    const int dpi_x = window.logicalDpiX();
    const int dpi_y = window.logicalDpiY();
    // The window system's own frame: the widget's copy of the frame margins is refreshed only
    // when the window moves or is resized, so it can still hold the margins of the normal window
    // when the window manager changed them without moving the client (maximising a window that
    // already fills the work area, or closing right after a change of state).
    const QWindow* handle = window.windowHandle();
    const QRect outer = handle ? handle->frameGeometry() : window.frameGeometry();
    StoredPlacement stored;
    stored.left = static_cast<float>(px_to_twips(outer.left(), dpi_x));
    stored.top = static_cast<float>(px_to_twips(outer.top(), dpi_y));
    stored.width = static_cast<float>(px_to_twips(outer.width(), dpi_x));
    stored.height = static_cast<float>(px_to_twips(outer.height(), dpi_y));
    // A store that cannot be written loses only these values; the window closes as usual, and
    // standard error tells why (or that a file that was no store was kept aside).
    QString message;
    placement_write(stored, &message);
    if (!message.isEmpty()) {
        std::fputs(("telvana: " + message.toUtf8() + '\n').constData(), stderr);
    }
}

} // namespace telvana
