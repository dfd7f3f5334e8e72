#include "platform_qt/qstring_bridge.h"

#include "platform/text.h"

namespace lhp::qt {

QString toQString(std::string_view cp1250)
{
    const std::u16string utf16 = text::cp1250ToUtf16(cp1250);
    return QString(reinterpret_cast<const QChar*>(utf16.data()), static_cast<qsizetype>(utf16.size()));
}

std::string fromQString(const QString& text, bool* lossy)
{
    return text::utf16ToCp1250(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())), lossy);
}

} // namespace lhp::qt
