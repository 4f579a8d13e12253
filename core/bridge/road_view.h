// The road-view window: a separate Internet Explorer window of fixed size, driven by automation and
// centred on the player window. Pure helpers, safe on any thread.
#pragma once

#include <cstdint>

#include "core/hosted/web_browser.h"
#include "core/platform/text.h"

namespace orlune {

inline constexpr TextView kRoadViewProgId = u"Internetexplorer.Application";
inline constexpr std::int32_t kRoadViewWidth = 1000;
inline constexpr std::int32_t kRoadViewHeight = 500;

// value rounded to the nearest integer, a half to the even neighbour, whatever the floating-point
// rounding mode. value must be finite.
double RoundHalfToEven(double value) noexcept;

// The coordinate that centres an extent of innerSize inside [outerStart, outerStart + outerSize):
// outerStart + (outerSize - innerSize) / 2 rounded half to even; negative results are kept. innerSize is
// the automation value the window reported (an integer or a double). Throws Error when it is not a
// number or the result is not a 32-bit integer.
std::int32_t CentredCoordinate(std::int32_t outerStart, std::int32_t outerSize, const AutoValue& innerSize);

// A window handle reported as an automation value (a 32- or 64-bit integer). Throws Error otherwise.
std::int64_t AutoWindowHandle(const AutoValue& value);

}  // namespace orlune
