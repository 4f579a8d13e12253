/*
 * Implements the header's text helpers as pure functions over their input: ASCII lowercasing,
 * substring search, path splitting, integer rendering, and UTF-16/UTF-8 conversion in both
 * directions. FromUtf8 checks each sequence's second byte against a range chosen by its lead byte,
 * so ill-formed input is caught before any code point is built.
 */
#include "core/platform/text.h"

namespace orlune {

Text AsciiLower(TextView text) {
    Text out(text);
    for (auto& c : out) c = AsciiLower(c);
    return out;
}

bool Contains(TextView haystack, TextView needle) noexcept { return haystack.find(needle) != TextView::npos; }

Text ExtractFileExt(TextView path) {
    // Only the last dot counts, and it must not be followed by "\" or ":". For example,
    // "C:\dir.v2\file" has its last dot inside a folder name, so the result is empty.
    const auto dot = path.find_last_of(u'.');
    if (dot == TextView::npos) return {};
    if (path.find_first_of(u"\\:", dot + 1) != TextView::npos) return {};
    return Text(path.substr(dot));
}

Text ExtractFilePath(TextView path) {
    // "C:\a\b.swf" gives "C:\a\" and "C:b" gives "C:". The separator is kept, so the result can be
    // joined directly with a file name.
    const auto sep = path.find_last_of(u"\\/:");
    if (sep == TextView::npos) return {};
    return Text(path.substr(0, sep + 1));
}

std::string ToUtf8(TextView text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // A high surrogate followed by a low one forms one code point. D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600, and i skips the low unit.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        // The code point's size picks a 1-, 2-, 3- or 4-byte form; each continuation byte carries
        // 6 bits under the 10xxxxxx marker.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

Text FromUtf8(std::string_view text) {
    Text out;
    out.reserve(text.size());
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char b = byte(i);
        if (b < 0x80) {
            out += static_cast<char16_t>(b);
            ++i;
            continue;
        }
        // The length of the sequence a lead byte starts, and the range its second byte must lie in: the
        // bounds exclude overlong forms (C0, C1, E0 80..9F, F0 80..8F), the surrogates (ED A0..BF) and
        // values above U+10FFFF (F4 90..BF, F5..FF).
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0) low = 0xA0;
            if (b == 0xED) high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0) low = 0x90;
            if (b == 0xF4) high = 0x8F;
        }
        if (length == 0) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        // The lead byte's payload mask is 0x7F >> length (0x1F, 0x0F or 0x07). E2 82 AC builds
        // 0x2, then 0x82, then 0x20AC.
        char32_t cp = b & (0x7F >> length);
        std::size_t k = 1;
        for (; k < length && i + k < text.size(); ++k) {
            const unsigned char c = byte(i + k);
            // Only the second byte is held to the lead byte's narrowed range; later bytes need
            // only be continuation bytes.
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) break;
            cp = (cp << 6) | (c & 0x3F);
        }
        // The byte that stopped the loop is not consumed, so it starts the next sequence.
        i += k;
        if (k < length) {
            // A truncated or broken sequence: one U+FFFD for the bytes read, the next byte starts afresh.
            out += u'\uFFFD';
        } else if (cp >= 0x10000) {
            // Code points above the BMP are split into a high and a low surrogate.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

Text ToText(std::int64_t value) {
    // std::to_string writes only ASCII digits and "-", so widening each char to char16_t keeps the
    // value.
    const auto s = std::to_string(value);
    return Text(s.begin(), s.end());
}

}  // namespace orlune
