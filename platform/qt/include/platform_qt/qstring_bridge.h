#pragma once
// QString <-> CP1250 bytes: the edge between the program's texts and Qt.
#include <QString>

#include <string>
#include <string_view>

namespace lhp::qt {

QString toQString(std::string_view cp1250);
// A character CP1250 cannot hold becomes "?"; `lossy` (optional) tells whether that happened.
std::string fromQString(const QString& text, bool* lossy = nullptr);

} // namespace lhp::qt
