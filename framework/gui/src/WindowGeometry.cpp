#include "framework_gui/WindowGeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace lhp::gui {

int32_t windowGeometry(const QWidget& window, int part)
{
    switch (part) {
    case 0: return window.x();
    case 1: return window.y();
    case 2: return window.width();
    case 3: return window.height();
    default: return 0;
    }
}

void setWindowGeometry(QWidget& window, int part, int32_t value)
{
    switch (part) {
    case 0: window.move(value, window.y()); break;
    case 1: window.move(window.x(), value); break;
    case 2: window.resize(value, window.height()); break;
    case 3: window.resize(window.width(), value); break;
    default: break;
    }
}

void keepInsideScreen(QWidget& window)
{
    QScreen* screen = QGuiApplication::screenAt(window.geometry().center());
    if (!screen) screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The frame is not known before the window is shown: a title bar's room is kept free below the top.
    constexpr int kTitleRoom = 30;
    constexpr int kBorder = 8;
    const QRect free = screen->availableGeometry();
    const QSize room(free.width() - kBorder, free.height() - kTitleRoom - kBorder);
    if (window.width() > room.width() || window.height() > room.height())
        window.resize(std::min(window.width(), room.width()), std::min(window.height(), room.height()));
    const int left = std::clamp(window.x(), free.left(), free.right() + 1 - kBorder - window.width());
    const int top = std::clamp(window.y(), free.top(), free.bottom() + 1 - kTitleRoom - kBorder - window.height());
    if (left != window.x() || top != window.y()) window.move(left, top);
}

} // namespace lhp::gui
