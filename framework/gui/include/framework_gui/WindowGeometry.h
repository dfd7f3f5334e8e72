#pragma once
// The window geometry the model side addresses by part number: 0 left, 1 top, 2 width, 3 height.
#include <cstdint>

class QWidget;

namespace lhp::gui {

int32_t windowGeometry(const QWidget& window, int part);  // 0 for an unknown part
void setWindowGeometry(QWidget& window, int part, int32_t value);  // an unknown part changes nothing

} // namespace lhp::gui
