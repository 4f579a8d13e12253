#include "core/bridge/float_text.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

namespace orlune {

namespace {

constexpr bool IsDigit(char16_t c) noexcept { return c >= u'0' && c <= u'9'; }

// Exponent magnitudes beyond this decide overflow or underflow on their own.
constexpr std::int64_t kExponentCap = 1'000'000'000;

}  // namespace

std::optional<double> TextToFloat(TextView text, char16_t decimalSeparator) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == u' ') ++i;

    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    // The mantissa in the form from_chars reads: ASCII digits with "." as the separator, no sign.
    std::string ascii;
    ascii.reserve(n - i + 4);
    bool seenSeparator = false;
    // Where the first non-zero digit stands: its index among the integer digits (1-based), or its
    // position behind the separator (1-based); both 0 while every digit so far is zero.
    std::int64_t integerDigits = 0;
    std::int64_t fractionDigits = 0;
    std::int64_t firstNonZeroInteger = 0;
    std::int64_t firstNonZeroFraction = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i];
        if (IsDigit(c)) {
            if (seenSeparator) {
                ++fractionDigits;
                if (c != u'0' && firstNonZeroInteger == 0 && firstNonZeroFraction == 0) {
                    firstNonZeroFraction = fractionDigits;
                }
            } else {
                ++integerDigits;
                if (c != u'0' && firstNonZeroInteger == 0) firstNonZeroInteger = integerDigits;
            }
            ascii += static_cast<char>(c);
        } else if (c == decimalSeparator && !seenSeparator) {
            seenSeparator = true;
            ascii += '.';
        } else {
            break;
        }
    }
    if (integerDigits + fractionDigits == 0) return std::nullopt;
    const bool zero = firstNonZeroInteger == 0 && firstNonZeroFraction == 0;
    // The power of ten of the first non-zero digit, before the written exponent.
    const std::int64_t leadingPower =
        firstNonZeroInteger != 0 ? integerDigits - firstNonZeroInteger : -firstNonZeroFraction;

    std::int64_t exponent = 0;
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            negativeExponent = text[i] == u'-';
            ++i;
        }
        const std::size_t firstExponentDigit = i;
        for (; i < n && IsDigit(text[i]); ++i) {
            if (exponent < kExponentCap) exponent = exponent * 10 + (text[i] - u'0');
        }
        if (i == firstExponentDigit) return std::nullopt;
        if (negativeExponent) exponent = -exponent;
    }

    while (i < n && text[i] == u' ') ++i;
    if (i != n) return std::nullopt;

    if (zero) return negative ? -0.0 : 0.0;

    ascii += 'e';
    ascii += std::to_string(exponent);
    double value = 0;
    const auto [end, ec] =
        std::from_chars(ascii.data(), ascii.data() + ascii.size(), value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Out of range either way: a value of 1 or more overflowed, anything less underflowed.
        if (leadingPower + exponent >= 0) return std::nullopt;
        return negative ? -0.0 : 0.0;
    }
    if (ec != std::errc{} || end != ascii.data() + ascii.size()) return std::nullopt;
    return negative ? -value : value;
}

}  // namespace orlune
