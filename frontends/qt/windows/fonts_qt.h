// Fonts of the layouts on Linux: the Windows font names map to fonts of the system, and Korean text always
// has a CJK font to fall back on. UI thread only (after the QApplication exists).
#pragma once

#include <QFont>
#include <QString>

namespace orlune::qt {

// Registers the font substitutes once for the process.
void InstallFontSubstitutes();

// The layout's font: family, character height in pixels, weight and slant.
QFont LayoutFont(const QString& family, int pixelHeight, bool bold = false, bool italic = false);

// The message boxes' font ("굴림" 13 pixels).
QFont MessageFont();

}  // namespace orlune::qt
