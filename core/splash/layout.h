// The splash window's layout as data: window settings, the components in creation order (later ones lie
// on top) and the two timers. Front ends realise it with their own widgets and their own artwork for the
// picture roles. Immutable static data, safe on any thread.
#pragma once

#include <cstdint>
#include <span>

#include "core/platform/forms.h"
#include "core/platform/text.h"
#include "core/splash/splash_view.h"

namespace orlune {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    constexpr bool operator==(const Rgb&) const = default;
};

// The colour as the form framework stores it: 0x00BBGGRR.
constexpr std::uint32_t ToColorRef(Rgb c) noexcept {
    return static_cast<std::uint32_t>(c.r) | static_cast<std::uint32_t>(c.g) << 8 |
           static_cast<std::uint32_t>(c.b) << 16;
}

inline constexpr Rgb kSplashKeyColour{220, 220, 220};  // 14474460
inline constexpr Rgb kNavy{0, 0, 128};
inline constexpr Rgb kSilver{192, 192, 192};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};

struct SplashFont {
    TextView name{};
    std::int32_t heightPx = 0;  // character height in pixels at 96 dpi
    Rgb colour{};
    bool bold = false;
    bool italic = false;
};

enum class SplashKind { Panel, Picture, Label };
enum class SplashTextAlign { Left, Right };

// What a front end draws into a picture component. Empty: the component holds no picture.
enum class SplashPictureRole {
    Empty,
    Card,     // a white sheet with a drop shadow on the key colour
    Emblem,   // a globe with a compass on white
    Seal,     // a small seal emblem
    SwfIcon,  // a SWF file-type icon
};
enum class SplashPictureFormat { None, Bitmap24, Png };

struct SplashPicture {
    SplashPictureRole role = SplashPictureRole::Empty;
    SplashPictureFormat format = SplashPictureFormat::None;
    std::int32_t width = 0;  // the stored picture's own size
    std::int32_t height = 0;
    bool stretch = false;  // scaled to the component; otherwise drawn unscaled and clipped
    bool center = false;
    bool transparent = false;
    // Pixels of this colour are not drawn (bitmaps with transparent set); PNGs carry their own alpha.
    bool hasTransparentColour = false;
    Rgb transparentColour{};
};

struct SplashComponentLayout {
    SplashComponent id{};
    TextView name{};
    SplashKind kind{};
    WindowBounds bounds{};  // within Panel1, which fills the window
    bool fillsParent = false;
    SplashFont font{};
    Rgb colour{};  // panel background
    bool transparentBackground = false;
    SplashTextAlign alignment = SplashTextAlign::Left;
    bool autoSize = false;  // the label sizes itself to its text
    bool handCursor = false;
    // Labels: the caption; the four information labels hold placeholders that the window replaces.
    TextView caption{};
    SplashPicture picture{};
    bool closesOnClick = false;
};

struct SplashTimerLayout {
    TextView name{};
    std::uint32_t intervalMs = 0;
    bool enabled = false;
};

struct SplashWindowLayout {
    TextView caption{};  // no title bar shows it
    std::int32_t clientWidth = 0;
    std::int32_t clientHeight = 0;
    bool borderless = true;  // no border, no border icons
    bool centred = true;     // on the screen
    bool stayOnTop = true;
    bool scaled = false;  // not rescaled for the screen's DPI
    std::int32_t designDpi = 96;
    Rgb colour{};
    bool transparentColour = true;  // every pixel of transparentColourValue is not drawn
    Rgb transparentColourValue{};
    SplashFont font{};
    bool alphaBlend = false;
    std::uint8_t alphaBlendValue = 255;
    bool closesOnClick = true;                          // a click on the window itself
    std::span<const SplashComponentLayout> components{};  // in creation order
    SplashTimerLayout timer1{};
    SplashTimerLayout timer2{};
};

const SplashWindowLayout& SplashLayout() noexcept;

// The component's row; nullptr for SplashComponent::Form, the window itself.
const SplashComponentLayout* FindSplashComponent(SplashComponent id) noexcept;

// Whether a click on the component (or on the window itself) closes the window.
bool SplashClickCloses(SplashComponent id) noexcept;

}  // namespace orlune
