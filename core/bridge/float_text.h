// Text-to-number conversion with a regional decimal separator, independent of the C library's locale.
// Pure functions, safe on any thread.
#pragma once

#include <optional>

#include "core/platform/text.h"

namespace orlune {

// The number a text spells in the grammar of the user's regional number format: optional spaces (U+0020),
// an optional sign, ASCII digits with at most one decimal separator (at least one digit in all), an
// optional exponent ("E" or "e", an optional sign, at least one digit), optional spaces; nothing else.
// The result is the correctly rounded 64-bit value (round to nearest, ties to even); a value too small
// for a double rounds to zero of its sign. nullopt when the text does not follow the grammar or the
// value is too large for a double.
std::optional<double> TextToFloat(TextView text, char16_t decimalSeparator);

}  // namespace orlune
