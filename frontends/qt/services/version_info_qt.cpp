/*
 * Answers a file-version query with the build-time ORLUNE_VERSION, but only when path names an
 * existing file whose canonical path equals the executable's, so symbolic links to it match. Any
 * other path gives nullopt.
 */
#include "frontends/qt/services/version_info_qt.h"

#include <QFileInfo>

#include "frontends/qt/text_qt.h"

#ifndef ORLUNE_VERSION
#define ORLUNE_VERSION 0, 0, 0, 0
#endif

namespace orlune::qt {

QtVersionInfo::QtVersionInfo(Text executable) : executable_(std::move(executable)) {}

std::optional<std::array<std::uint16_t, 4>> QtVersionInfo::FileVersion(const Text& path) {
    const QFileInfo own(ToQString(executable_));
    const QFileInfo asked(ToQString(path));
    if (path.empty() || !asked.exists() || own.canonicalFilePath() != asked.canonicalFilePath()) return std::nullopt;
    return std::array<std::uint16_t, 4>{ORLUNE_VERSION};
}

}  // namespace orlune::qt
