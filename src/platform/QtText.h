#pragma once
// Between the engine's UTF-16 strings and Qt's, without conversion.

#include <QString>
#include <string>
#include <string_view>

namespace kelvo::platform {

inline QString toQString(std::u16string_view s) {
    return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
}

inline std::u16string toU16(const QString& s) {
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()),
                          static_cast<std::size_t>(s.size()));
}

} // namespace kelvo::platform
