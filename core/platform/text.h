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

// Conversions between UTF-16 and UTF-8, lossless for well-formed text. ToUtf8 writes an unpaired
// surrogate as U+FFFD. FromUtf8 accepts only the shortest form of each scalar value: an overlong form
// ("C0 AF" for "/"), an encoded surrogate, a value above U+10FFFF, a truncated sequence or a stray byte
// becomes U+FFFD, one for each maximal ill-formed part (as Unicode recommends), and decoding goes on.
std::string ToUtf8(TextView text);
Text FromUtf8(std::string_view text);

// Decimal rendering of an integer, as UTF-16.
Text ToText(std::int64_t value);

}  // namespace orlune
