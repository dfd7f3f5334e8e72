#include "platform_qt/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace lhp::qt {

namespace {

// The room of a window manager's frame before any window has been shown with one: a title bar and thin borders.
const QMargins kUsualFrame(4, 28, 4, 4);

// Where the rule last put a window that its code did not place (the client area's top left corner): a window still
// there when it is shown again was not placed by its code since, and opens over its window again.
constexpr const char* kPlacedAt = "lhpPlacedAt";

bool placeable(const QWidget& w)
{
    if (!w.isWindow() || w.testAttribute(Qt::WA_DontShowOnScreen)) return false;
    switch (w.windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::Desktop:
        return false;
    default:
        break;
    }
    return !(w.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

QMargins frameMargins(const QWidget& w)
{
    const QRect frame = w.frameGeometry();
    const QRect client = w.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// The frame a window will get: its own once the window system has told it, else that of its anchor or of any
// window shown with one.
QMargins expectedFrame(const QWidget& w, const QWidget* anchor)
{
    if (const QMargins own = frameMargins(w); !own.isNull()) return own;
    if (anchor)
        if (const QMargins m = frameMargins(*anchor); !m.isNull()) return m;
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != &w && other->isVisible() && placeable(*other))
            if (const QMargins m = frameMargins(*other); !m.isNull()) return m;
    return kUsualFrame;
}

// The window a window that its code did not place opens over: the window of its parent, else the modal window or
// the active one (the window the user was working in when it was opened).
QWidget* anchorOf(const QWidget& w)
{
    auto usable = [&w](QWidget* a) { return a && a != &w && a->isVisible() && placeable(*a); };
    if (QWidget* parent = w.parentWidget(); parent && usable(parent->window())) return parent->window();
    if (QWidget* modal = QApplication::activeModalWidget(); usable(modal)) return modal;
    if (QWidget* active = QApplication::activeWindow(); usable(active)) return active;
    return nullptr;
}

// The screen that holds `point`, else the one nearest to it.
QScreen* screenNear(const QPoint& point)
{
    if (QScreen* s = QGuiApplication::screenAt(point)) return s;
    QScreen* nearest = QGuiApplication::primaryScreen();
    long best = std::numeric_limits<long>::max();
    for (QScreen* s : QGuiApplication::screens()) {
        const QRect g = s->geometry();
        const long dx = std::max({g.left() - point.x(), 0, point.x() - g.right()});
        const long dy = std::max({g.top() - point.y(), 0, point.y() - g.bottom()});
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = s;
        }
    }
    return nearest;
}

class PlacementFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || event->spontaneous() || !watched->isWidgetType()) return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!placeable(*window) || delivering_.count(window)) return false;
        // The window's own show handling first: it may still size itself (a message box fits its text there).
        QPointer<QWidget> alive(window);
        delivering_.insert(window);
        QCoreApplication::sendEvent(window, event);
        delivering_.erase(window);
        if (alive && alive->isVisible()) placeWindow(*alive);
        return true;
    }

private:
    std::unordered_set<const QWidget*> delivering_;
};

} // namespace

QRect placedFrame(QRect frame, const QRect& available, std::optional<QPoint> centre, QSize minimum)
{
    const QSize wanted = frame.size();
    const QSize least = minimum.isValid() ? minimum.boundedTo(wanted) : QSize(0, 0);
    frame.setSize(wanted.boundedTo(available.size()).expandedTo(least));
    if (centre) frame.moveCenter(*centre);
    const int left = frame.width() <= available.width()
                         ? std::clamp(frame.left(), available.left(), available.left() + available.width() - frame.width())
                         : available.left();
    const int top = frame.height() <= available.height()
                        ? std::clamp(frame.top(), available.top(), available.top() + available.height() - frame.height())
                        : available.top();
    frame.moveTopLeft(QPoint(left, top));
    return frame;
}

void placeWindow(QWidget& window)
{
    if (!placeable(window)) return;
    const QVariant placedAt = window.property(kPlacedAt);
    const bool placedByCode = window.testAttribute(Qt::WA_Moved) &&
                              !(placedAt.isValid() && placedAt.toPoint() == window.geometry().topLeft());
    QWidget* anchor = placedByCode ? nullptr : anchorOf(window);
    // A window shown again with nothing to open over (it was the active one, and a change of its flags had hidden it)
    // stays where it stood: the middle of the screen would take it away from under the user's eyes.
    const bool stays = placedByCode || (!anchor && placedAt.isValid());
    const QMargins frame = expectedFrame(window, anchor);
    // A window's position is that of its frame (a window its code moved before it had one is where the code said).
    // One its code did not place is put where the rule says from scratch: the position the toolkit gave it was
    // reckoned with a frame the window system had not told yet.
    const QRect framed(stays ? window.pos() : QPoint(), window.size().grownBy(frame));
    std::optional<QPoint> centre;
    QScreen* screen = nullptr;
    if (anchor) {
        centre = anchor->frameGeometry().center();
        screen = screenNear(*centre);
    } else if (!stays) {
        // Nothing to open over: the middle of the screen the window belongs to.
        screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
        if (screen) centre = screen->availableGeometry().center();
    } else {
        screen = screenNear(framed.center());
    }
    if (!screen) return;
    const QSize minimum = window.minimumSize().grownBy(frame);
    const QRect placed = placedFrame(framed, screen->availableGeometry(), centre, minimum);
    // A window its code put inside the screen stays as it is; otherwise the client area is set outright, and the
    // window manager puts the frame around it where the rule reckoned it.
    if (stays && placed == framed) return;
    const QRect client = placed.marginsRemoved(frame);
    if (client != window.geometry()) window.setGeometry(client);
    if (!placedByCode) window.setProperty(kPlacedAt, client.topLeft());
}

void installWindowPlacement()
{
    static QPointer<PlacementFilter> filter;  // goes with the application it was installed in
    if (filter || !qApp) return;
    filter = new PlacementFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace lhp::qt
