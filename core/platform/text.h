// Text helpers shared by the whole core. Every text of the core is UTF-16 (std::u16string); letter case
// folds the ASCII letters A-Z only. Pure functions, no state, safe on any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orlune {

using Text = std::u16string;
using TextView = std::u16string_view;

// Maps 'A'..'Z' to 'a'..'z'; every other code unit is returned unchanged.
constexpr char16_t AsciiLower(char16_t c) noexcept {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}
Text AsciiLower(TextView text);

// True when needle occurs in haystack (code-unit comparison; an empty needle always occurs).
bool Contains(TextView haystack, TextView needle) noexcept;

// The extension of a file name or path: the text from the last "." to the end when no "\" or ":" follows
// that "."; otherwise empty. Case is kept.
Text ExtractFileExt(TextView path);

// The folder part of a path up to and including its last "\" or "/" (or ":" of a drive); empty when
// there is none.
Text ExtractFilePath(TextView path);

// Lossless conversions between UTF-16 and UTF-8. Unpaired surrogates become U+FFFD in UTF-8.
std::string ToUtf8(TextView text);
Text FromUtf8(std::string_view text);

// Decimal rendering of an integer, as UTF-16.
Text ToText(std::int64_t value);

}  // namespace orlune
