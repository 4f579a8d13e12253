// Fonts of the layout data: a face at a pixel height, and a face that has Hangul when the layout's face
// (Gulim, which a system without Korean support lacks) is not installed. UI thread only.
#pragma once

#include "frontends/win32/win_api.h"

#include <string>

namespace orlune {

// preferred when it is installed with the Hangul character set, else the first installed of a few faces
// known to have Hangul, else any face that has it; preferred when none has.
std::wstring HangulFace(const char16_t* preferred);

// The caller deletes the font (DeleteObject).
HFONT CreateLayoutFont(const std::wstring& face, int pixelHeight, bool bold, bool hangulCharset);

}  // namespace orlune
