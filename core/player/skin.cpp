/*
 * Keeps the skin as constexpr tables in an unnamed namespace and hands them out by reference or
 * pointer, so every caller reads the same static instance. A picture is found by a linear scan on
 * its name. SkinPictureColour turns its characters into colours; it knows exactly the letters the
 * three pictures use, and '.' or any other character gives nullopt.
 */
#include "core/player/skin.h"

namespace orlune {
namespace {

// Designated initialisers must follow FrameSkin's member order; a member left out would be
// zero-initialised rather than rejected.
constexpr FrameSkin kFrame{
    .captionTop = 0x4A7EBB,
    .captionBottom = 0x2B5797,
    .captionInactive = 0x8FA6C4,
    .captionText = 0xFFFFFF,
    .captionTextInactive = 0x5A6B80,
    .border = 0x2B4F7F,
    .buttonFace = 0xF3F6FB,
    .buttonHot = 0xDDE8F7,
    .buttonPressed = 0xBCD0EE,
    .buttonEdge = 0x9DB3D3,
    .buttonText = 0x1A1A1A,
    .captionHeight = 26,
    .borderWidth = 4,
    .captionButtonWidth = 26,
    .captionButtonHeight = 18,
    .snapDistance = 5,
    .captionFont = u"Arial",
    .captionFontPixels = 12,
    .captionFontBold = true,
    .menuFont = u"Arial",
    .menuFontPixels = 12,
    .menuItemHeight = 23,
};

// The font member points at a string literal, so the returned reference and its font pointer stay
// valid for the whole run.
constexpr MessageBoxSkin kMessageBox{
    .background = 0xF3F6FB,
    .text = 0x1A1A1A,
    .font = u"굴림",
    .fontPixels = 13,
    .padding = 16,
    .spacing = 14,
    .iconSize = 32,
    .textMinWidth = 220,
    .textMaxWidth = 520,
    .buttonMinWidth = 72,
    .buttonHeight = 24,
};

// Names must be distinct because FindSkinPicture returns the first match; the type fixes 16 rows,
// but each row's 16 characters are kept only by the data.
constexpr SkinPicture kPictures[] = {
    {"go",
     {"................", "................", "........g.......", "........gg......", "........gGg.....",
      ".gggggggggGGg...", ".gGGGGGGGGGGGg..", ".gGGGGGGGGGGGGg.", ".gGGGGGGGGGGGGg.", ".gGGGGGGGGGGGg..",
      ".gggggggggGGg...", "........gGg.....", "........gg......", "........g.......", "................",
      "................"}},
    {"open",
     {"................", "................", ".kkkkk..........", "kYYYYYk.........", "kYYYYYYkkkkkkk..",
      "kYYYYYYYYYYYYk..", "kYkkkkkkkkkkkkkk", "kYkyyyyyyyyyyyyk", "kkyyyyyyyyyyyyk.", "kkyyyyyyyyyyyyk.",
      "kyyyyyyyyyyyyk..", "kyyyyyyyyyyyyk..", "kkkkkkkkkkkkk...", "................", "................",
      "................"}},
    {"register",
     {"................", ".bbbbbbbbbbbbbb.", ".bBBBBBBBBBBBBb.", ".bBBBBBwwBBBBBb.", ".bBBBBBwwBBBBBb.",
      ".bBBBBBwwBBBBBb.", ".bBBBBBwwBBBBBb.", ".bBwwwwwwwwwwBb.", ".bBwwwwwwwwwwBb.", ".bBBBBBwwBBBBBb.",
      ".bBBBBBwwBBBBBb.", ".bBBBBBwwBBBBBb.", ".bBBBBBwwBBBBBb.", ".bBBBBBBBBBBBBb.", ".bbbbbbbbbbbbbb.",
      "................"}},
};

}  // namespace

const FrameSkin& PlayerFrameSkin() { return kFrame; }

const MessageBoxSkin& PlayerMessageBoxSkin() { return kMessageBox; }

const SkinPicture* FindSkinPicture(std::string_view name) {
    // The comparison is exact and case-sensitive, so "Go" finds nothing; the pointer returned
    // refers to static storage.
    for (const SkinPicture& picture : kPictures)
        if (picture.name == name) return &picture;
    return nullptr;
}

// Lower- and upper-case forms of a letter give different colours, so the case of each character in
// a row matters.
std::optional<std::uint32_t> SkinPictureColour(char pixel) {
    switch (pixel) {
        case 'g':
            return 0x1E7B1E;
        case 'G':
            return 0x4CC44C;
        case 'k':
            return 0x7A5A00;
        case 'Y':
            return 0xF5C542;
        case 'y':
            return 0xFFE08A;
        case 'b':
            return 0x1D4E9E;
        case 'B':
            return 0x3D7FD9;
        case 'w':
            return 0xFFFFFF;
        default:
            return std::nullopt;
    }
}

}  // namespace orlune
