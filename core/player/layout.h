// The player window's layout as data: components, parents, alignment, sizes, captions, fonts and colours,
// and the skin's 22 interface texts. Front ends realise it; none repeats it in code.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>

#include "core/platform/forms.h"
#include "core/platform/text.h"
#include "core/player/player_view.h"

namespace orlune {

enum class ComponentKind { Panel, StaticText, Edit, SpeedButton, FlashControl, WebBrowser };
enum class Align { None, Top, Left, Right, Client };
enum class TextAlign { Left, Center, Right };

struct FontSpec {
    const char16_t* name = u"";
    int pixelHeight = 0;
    bool bold = false;
    std::uint32_t color = 0x000000;  // 0xRRGGBB
    bool hangulCharset = false;
    bool skinFont = false;  // drawn with the skin's own font
};

inline constexpr std::uint32_t kColorWhite = 0xFFFFFF;
inline constexpr std::uint32_t kColorNavy = 0x000080;
inline constexpr std::uint32_t kNoColor = 0xFFFFFFFF;

// One component of the window. Rows are written with designated initializers; a field left out takes the
// default below.
struct ComponentLayout {
    const char* name = "";
    ComponentKind kind = ComponentKind::Panel;
    const char* parent = nullptr;  // nullptr: the window
    Align align = Align::None;
    int width = 0;                      // for Left/Right alignment; 0 when the alignment decides
    int height = 0;                     // for Top alignment; 0 when the alignment decides
    const char16_t* caption = nullptr;  // nullptr: none
    FontSpec font{};
    std::uint32_t background = kNoColor;  // kNoColor: the parent's
    TextAlign textAlign = TextAlign::Left;
    bool tabStop = false;
    bool skinned = false;  // drawn from the skin's data (else the pack's default look)
    bool bevel = false;    // a soft bevelled frame
    bool handCursor = false;
    const char* picture = nullptr;                     // name of a 16 x 16 picture before the caption; nullptr: none
    bool windowsOnly = false;                          // belongs to the Windows Flash runtime
    void (IPlayerWindowEvents::*onClick)() = nullptr;  // the button's click handler; nullptr: none
};

struct PlayerLayout {
    const char16_t* caption;
    int clientWidth;
    int clientHeight;
    FontSpec font;
    // In creation order; within a parent, Left- and Right-aligned components are listed left to right.
    std::span<const ComponentLayout> components;
};

const PlayerLayout& PlayerWindowLayout();

// The skin pack's interface texts in the order the player window assigns them.
const std::array<std::pair<SkinText, const char16_t*>, kSkinTextCount>& PlayerSkinTexts();

inline constexpr const char16_t* kApplicationTitle = u"Orlune/Pro SWF Player";

}  // namespace orlune
