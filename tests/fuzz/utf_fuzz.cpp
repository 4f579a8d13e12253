// The UTF-8 and UTF-16 conversions. Valid UTF-8 (checked here by a reader of its own, after the table of
// well-formed byte sequences) round-trips byte for byte; anything else decodes to well-formed UTF-16 with
// U+FFFD where it is ill-formed, never to a character an overlong form or a surrogate spells. UTF-16
// round-trips when it has no unpaired surrogate; ToUtf8 always writes valid UTF-8.
#include <string>

#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace orlune;

// Well-formed UTF-8 by the table of the Unicode standard (shortest forms, no surrogates, <= U+10FFFF).
bool ValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        const auto at = [&](std::size_t k) -> unsigned {
            return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u;
        };
        const auto in = [](unsigned c, unsigned lo, unsigned hi) { return c >= lo && c <= hi; };
        std::size_t n = 0;
        if (b <= 0x7F) {
            n = 1;
        } else if (in(b, 0xC2, 0xDF) && in(at(1), 0x80, 0xBF)) {
            n = 2;
        } else if (b == 0xE0 && in(at(1), 0xA0, 0xBF) && in(at(2), 0x80, 0xBF)) {
            n = 3;
        } else if ((in(b, 0xE1, 0xEC) || in(b, 0xEE, 0xEF)) && in(at(1), 0x80, 0xBF) && in(at(2), 0x80, 0xBF)) {
            n = 3;
        } else if (b == 0xED && in(at(1), 0x80, 0x9F) && in(at(2), 0x80, 0xBF)) {
            n = 3;
        } else if (b == 0xF0 && in(at(1), 0x90, 0xBF) && in(at(2), 0x80, 0xBF) && in(at(3), 0x80, 0xBF)) {
            n = 4;
        } else if (in(b, 0xF1, 0xF3) && in(at(1), 0x80, 0xBF) && in(at(2), 0x80, 0xBF) && in(at(3), 0x80, 0xBF)) {
            n = 4;
        } else if (b == 0xF4 && in(at(1), 0x80, 0x8F) && in(at(2), 0x80, 0xBF) && in(at(3), 0x80, 0xBF)) {
            n = 4;
        } else {
            return false;
        }
        i += n;
    }
    return true;
}

bool WellFormedUtf16(TextView t) {
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] >= 0xD800 && t[i] <= 0xDBFF) {
            if (i + 1 >= t.size() || t[i + 1] < 0xDC00 || t[i + 1] > 0xDFFF) return false;
            ++i;
        } else if (t[i] >= 0xDC00 && t[i] <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const Text decoded = FromUtf8(bytes);
    FUZZ_CHECK(WellFormedUtf16(decoded));
    FUZZ_CHECK(decoded.size() <= bytes.size());
    const std::string encoded = ToUtf8(decoded);
    FUZZ_CHECK(ValidUtf8(encoded));
    if (ValidUtf8(bytes)) {
        FUZZ_CHECK(encoded == bytes);
    } else {
        FUZZ_CHECK(decoded.find(u'\uFFFD') != Text::npos);
    }
    // Decoding what was written back changes nothing more.
    FUZZ_CHECK(FromUtf8(encoded) == decoded);

    // The same bytes as UTF-16.
    const Text wide = fuzz::Utf16Of(data, size);
    const std::string wideUtf8 = ToUtf8(wide);
    FUZZ_CHECK(ValidUtf8(wideUtf8));
    // Back from UTF-8: the same text, each unpaired surrogate replaced by U+FFFD.
    Text expected = wide;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const bool high = expected[i] >= 0xD800 && expected[i] <= 0xDBFF;
        if (high && i + 1 < expected.size() && expected[i + 1] >= 0xDC00 && expected[i + 1] <= 0xDFFF) {
            ++i;
        } else if (expected[i] >= 0xD800 && expected[i] <= 0xDFFF) {
            expected[i] = u'\uFFFD';
        }
    }
    FUZZ_CHECK(FromUtf8(wideUtf8) == expected);
    return 0;
}
