// The hosted controls' initial state as the player window stores it: the Flash control's 28 properties in
// the control's property-map order, and the two streams handed to IPersistStreamInit::Load when the window
// creates the controls. Both front ends read this one description. Pure data and functions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace orlune {

// The variant types of the stored properties.
enum class PropertyType : std::uint16_t { String = 8, Object = 13 };

struct FlashProperty {
    const char* name;
    PropertyType type;
    // For String: nullptr = no string (stored with length 0); "" = the empty string (only its closing zero).
    // For Object: always nullptr (a zero class identifier: no object).
    const char16_t* value;
};

inline constexpr std::size_t kFlashPropertyCount = 28;
inline constexpr std::size_t kFlashStreamSize = 352;
inline constexpr std::size_t kBrowserStreamSize = 156;

// The stream's signature "gUfU", its persistence version and the control's extent in HIMETRIC.
inline constexpr std::array<std::uint8_t, 4> kFlashStreamMagic{'g', 'U', 'f', 'U'};
inline constexpr std::uint32_t kFlashStreamVersion = 0x00000E00;
inline constexpr std::int32_t kControlExtentWidth = 26670;   // HIMETRIC: 1008 pixels at 96 dpi
inline constexpr std::int32_t kControlExtentHeight = 14605;  // HIMETRIC: 552 pixels at 96 dpi

// The 28 properties in property-map order.
std::span<const FlashProperty, kFlashPropertyCount> FlashInitialProperties();

// The Flash control's stream: signature, version, extent, then each property as its 16-bit type and value
// (String: 32-bit byte length counting the closing zero, 0 for no string, then UTF-16LE; Object: 16 bytes).
std::vector<std::uint8_t> FlashPersistStream();

// The web-browser control's stream: the 32-bit value 76, the extent, the rest zero.
std::vector<std::uint8_t> BrowserPersistStream();

}  // namespace orlune
