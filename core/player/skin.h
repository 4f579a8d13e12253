// The player window's skin as data: the frame's colours and metrics, the message box's, and the three
// 16 x 16 button pictures, so that every front end draws the same skin. Immutable static data, safe on any thread.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace orlune {

struct FrameSkin {
    std::uint32_t captionTop;  // 0xRRGGBB, the caption bar's gradient from top to bottom
    std::uint32_t captionBottom;
    std::uint32_t captionInactive;  // the caption bar of an inactive window (flat)
    std::uint32_t captionText;
    std::uint32_t captionTextInactive;  // the shadow colour
    std::uint32_t border;
    std::uint32_t buttonFace;  // caption buttons and skinned speed buttons
    std::uint32_t buttonHot;   // under the mouse
    std::uint32_t buttonPressed;
    std::uint32_t buttonEdge;
    std::uint32_t buttonText;
    int captionHeight;  // pixels
    int borderWidth;    // the resizing frame around the client area
    int captionButtonWidth;
    int captionButtonHeight;
    int snapDistance;  // magnetic edges: a window edge this close to the work area's edge snaps to it
    const char16_t* captionFont;
    int captionFontPixels;
    bool captionFontBold;
    const char16_t* menuFont;
    int menuFontPixels;
    int menuItemHeight;
};

const FrameSkin& PlayerFrameSkin();

// The skinned message box (bsSkinMessage1): its frame and caption bar are those of FrameSkin; this is its
// inside. Pixels; colours 0xRRGGBB.
struct MessageBoxSkin {
    std::uint32_t background;  // behind the message and the buttons
    std::uint32_t text;
    const char16_t* font;  // the message and the buttons, Hangul character set
    int fontPixels;
    int padding;  // between the frame and the content
    int spacing;  // between the message and the row of buttons
    int iconSize;
    int textMinWidth;  // the message wraps at textMaxWidth
    int textMaxWidth;
    int buttonMinWidth;
    int buttonHeight;
};

const MessageBoxSkin& PlayerMessageBoxSkin();

// A 16 x 16 picture: one character a pixel, '.' transparent, every other character a colour of Palette.
struct SkinPicture {
    std::string_view name;
    std::array<std::string_view, 16> rows;
};

// The button pictures by the names the layout uses ("go", "open", "register"); nullptr: none.
const SkinPicture* FindSkinPicture(std::string_view name);

// The colour (0xRRGGBB) of a picture character; nullopt for '.' (transparent) and unknown characters.
std::optional<std::uint32_t> SkinPictureColour(char pixel);

}  // namespace orlune
