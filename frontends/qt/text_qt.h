// The one place the core's UTF-16 texts and Qt's QString convert (both UTF-16: no re-encoding). Any thread.
#pragma once

#include <QString>

#include "core/platform/text.h"

namespace orlune::qt {

inline QString ToQString(TextView text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

// A text of the layout data; nullptr gives the empty text.
inline QString ToQString(const char16_t* text) { return text == nullptr ? QString() : QString::fromUtf16(text); }

inline Text ToText(const QString& text) {
    return Text(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

}  // namespace orlune::qt
