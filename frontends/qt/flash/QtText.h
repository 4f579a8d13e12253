// Conversions between the core's UTF-16 texts and QString (both UTF-16: no re-encoding). Any thread.
#pragma once

#include <QString>

#include "platform/text.h"

namespace orlune::qt {

inline QString QStringOf(const orlune::Text& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline orlune::Text TextOf(const QString& text) {
    return orlune::Text(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

}  // namespace orlune::qt
