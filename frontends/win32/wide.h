// Conversions between the core's UTF-16 texts and the wide strings of the Windows API. wchar_t is one
// UTF-16 code unit on Windows, so no text is re-encoded.
#pragma once

#include <cstddef>
#include <cwchar>
#include <string>

#include "core/platform/errors.h"
#include "core/platform/text.h"

namespace orlune {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the Windows front end needs 16-bit wchar_t");

inline std::wstring ToWide(TextView text) {
    return std::wstring(reinterpret_cast<const wchar_t*>(text.data()), text.size());
}

// A text for an API that reads a zero-terminated string. Throws Error when text holds a zero code unit,
// which the API would take for the end of the text (a different path or name than the one asked for).
inline std::wstring ToWideZ(TextView text) {
    if (text.find(u'\0') != TextView::npos) throw Error("text holds a zero character: " + ToUtf8(text));
    return ToWide(text);
}

// True when text can be handed to an API as a zero-terminated string unchanged.
inline bool IsZeroFree(TextView text) noexcept { return text.find(u'\0') == TextView::npos; }

inline Text FromWide(const wchar_t* text, std::size_t length) {
    if (text == nullptr) return {};
    return Text(reinterpret_cast<const char16_t*>(text), length);
}

// A zero-terminated wide string; null gives an empty text.
inline Text FromWide(const wchar_t* text) { return text ? FromWide(text, std::wcslen(text)) : Text(); }

// At most capacity code units of text, up to its first zero.
inline Text FromWideBounded(const wchar_t* text, std::size_t capacity) {
    if (text == nullptr) return {};
    std::size_t length = 0;
    while (length < capacity && text[length] != L'\0') ++length;
    return FromWide(text, length);
}

inline Text FromWide(const std::wstring& text) { return FromWide(text.data(), text.size()); }

}  // namespace orlune
