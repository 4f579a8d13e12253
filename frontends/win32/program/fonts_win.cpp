/*
 * Picks a font face that has Hangul glyphs and creates GDI fonts for the layout. The installed
 * Hangul faces are enumerated once, on the first HangulFace call, and cached for the life of the
 * program, so fonts installed later are not seen.
 */
#include "frontends/win32/program/fonts_win.h"

#include <algorithm>
#include <vector>

#include "frontends/win32/wide.h"

namespace orlune {
namespace {

int CALLBACK CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) {
    auto* faces = reinterpret_cast<std::vector<std::wstring>*>(data);
    // Faces that start with '@' are the vertical-writing variants of a family and are skipped.
    // Returning 1 continues the enumeration.
    if (font->lfFaceName[0] != L'@') faces->emplace_back(font->lfFaceName);
    return 1;
}

std::vector<std::wstring> HangulFaces() {
    std::vector<std::wstring> faces;
    HDC dc = GetDC(nullptr);
    LOGFONTW query{};
    query.lfCharSet = HANGUL_CHARSET;
    // An empty face name with HANGUL_CHARSET enumerates the families that support that character
    // set. A face can be reported more than once, which the lookup tolerates.
    EnumFontFamiliesExW(dc, &query, &CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
    ReleaseDC(nullptr, dc);
    return faces;
}

}  // namespace

std::wstring HangulFace(const char16_t* preferred) {
    static const std::vector<std::wstring> installed = HangulFaces();
    const std::wstring wanted = ToWide(preferred);
    const auto has = [&](const std::wstring& face) {
        return std::find(installed.begin(), installed.end(), face) != installed.end();
    };
    if (has(wanted)) return wanted;
    for (const wchar_t* face : {L"Gulim", L"굴림", L"Malgun Gothic", L"맑은 고딕", L"Noto Sans CJK KR", L"NanumGothic",
                                L"Noto Sans Mono CJK KR", L"Noto Serif CJK KR", L"UnDotum"})
        if (has(face)) return face;
    // With no Hangul face installed at all, the wanted name is returned as it is.
    return installed.empty() ? wanted : installed.front();
}

HFONT CreateLayoutFont(const std::wstring& face, int pixelHeight, bool bold, bool hangulCharset) {
    LOGFONTW font{};
    // A negative lfHeight asks for the character height rather than the cell height, so 13 gives
    // glyphs 13 pixels tall, not counting internal leading.
    font.lfHeight = -pixelHeight;
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = hangulCharset ? HANGUL_CHARSET : DEFAULT_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfOutPrecision = OUT_TT_PRECIS;
    // lstrcpynW cuts the name to LF_FACESIZE including the terminator, which is at most 31
    // characters.
    lstrcpynW(font.lfFaceName, face.c_str(), LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

}  // namespace orlune
