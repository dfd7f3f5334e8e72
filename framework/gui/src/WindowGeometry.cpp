#include "framework_gui/WindowGeometry.h"

#include <QWidget>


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

} // namespace lhp::gui
