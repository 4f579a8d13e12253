// The program's skinned message box (bsSkinMessage1): a modal popup drawn in the player window's skin, with
// the caption of its kind and the button texts of the skin texts, message and buttons in a Hangul font of
// 13 pixels. Used by the player window and, before it exists, by the application's error box. UI thread only.
#pragma once

#include <array>

#include "core/platform/forms.h"
#include "frontends/win32/win_api.h"

namespace orlune {

class WinSkinTexts final : public ISkinTexts {
public:
    void Set(SkinText role, const Text& text) override { texts_.at(static_cast<std::size_t>(role)) = text; }
    Text Get(SkinText role) const override { return texts_.at(static_cast<std::size_t>(role)); }

private:
    std::array<Text, kSkinTextCount> texts_{};
};

// The skin texts the player window assigns (PlayerSkinTexts), for boxes shown before it exists.
const ISkinTexts& DefaultSkinTexts();

class WinMessageBox final : public IMessageBox {
public:
    // owner: disabled while the box is up; may be null or already gone.
    WinMessageBox(HWND owner, const ISkinTexts& texts) : owner_(owner), texts_(texts) {}
    // Runs a modal loop until a button is chosen. Enter chooses the focused button, Escape and closing
    // choose "OK" in a box that has only that button. A WM_QUIT met in the loop is posted again and
    // gives MessageResult::None.
    MessageResult Show(MessageKind kind, MessageButtons buttons, const Text& text) override;

    static constexpr const wchar_t* kClassName = L"TbsSkinMessage";
    static constexpr int kTextId = 0xFFFF;  // the message's static text, as in a system message box

private:
    HWND owner_;
    const ISkinTexts& texts_;
};

}  // namespace orlune
