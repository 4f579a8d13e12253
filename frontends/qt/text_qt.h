// Conversions between the core's UTF-16 texts and Qt's QString (both UTF-16: no re-encoding).
#pragma once

#include <QString>

#include "platform/text.h"

namespace orlune::qt {

inline QString ToQString(TextView text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

inline Text ToText(const QString& text) {
    return Text(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

}  // namespace orlune::qt
