/*
 * Builds and runs a modal, owner-drawn message box painted in the player frame's skin. Show
 * measures the message and the caption, sizes and centres a popup, and creates a static label and
 * one or two owner-drawn buttons. It then runs its own message loop until BoxProc stores a chosen
 * button id in the BoxState. That state lives on Show's stack and is reached from the window
 * through GWLP_USERDATA, which is cleared before the window is destroyed. The fonts and the body
 * brush belong to the state and are deleted when Show returns or throws.
 */
#include "frontends/win32/program/message_box_win.h"

#include <algorithm>
#include <vector>

#include "core/player/layout.h"
#include "core/player/skin.h"
#include "frontends/win32/program/fonts_win.h"
#include "frontends/win32/wide.h"
#include "frontends/win32/win_error.h"

namespace orlune {
namespace {

constexpr const char16_t* kBoxFace = u"굴림";  // message and buttons, Hangul character set
constexpr int kBoxFontPixels = 13;
constexpr int kPadding = 16;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kButtonGap = 8;
// The width at which the message wraps; a longer message makes the label taller, not wider.
constexpr int kMaxTextWidth = 480;
// Keeps a box with a short message and one button at least this wide inside its border.
constexpr int kMinClientWidth = 220;

// Skin colours are 0xRRGGBB, while COLORREF keeps the bytes as 0x00BBGGRR. So 0x336699 becomes
// RGB(0x33, 0x66, 0x99).
COLORREF ToColorRef(std::uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Each call creates and deletes its own brush, so no GDI object outlives the call.
void Fill(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void Frame(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FrameRect(dc, &r, brush);
    DeleteObject(brush);
}

void VerticalGradient(HDC dc, const RECT& r, std::uint32_t top, std::uint32_t bottom) {
    // At least one row, so a zero-height rectangle cannot divide by zero in the blend.
    const int height = std::max<int>(1, r.bottom - r.top);
    for (int y = 0; y < height; ++y) {
        const auto mix = [&](int shift) {
            const int a = static_cast<int>((top >> shift) & 0xFF), b = static_cast<int>((bottom >> shift) & 0xFF);
            // Each channel is blended linearly. With top 0x00, bottom 0xFF and height 20, row 10
            // gets 0 + 255·10/20 = 127 (0x7F). The last row, y = height − 1, stops just short of
            // the bottom colour.
            return static_cast<BYTE>(a + (b - a) * y / height);
        };
        Fill(dc, RECT{r.left, r.top + y, r.right, r.top + y + 1}, RGB(mix(16), mix(8), mix(0)));
    }
}

// Everything BoxProc needs for one box. Show owns it on its stack for as long as the window
// exists.
struct BoxState {
    MessageButtons buttons = MessageButtons::Ok;
    std::vector<int> ids;
    int result = 0;  // the chosen button's id; 0 while the box is up
    HFONT captionFont = nullptr;
    HFONT bodyFont = nullptr;
    HBRUSH body = nullptr;
};

// Null before Show stores the pointer and again after Show clears it.
BoxState* StateOf(HWND box) { return reinterpret_cast<BoxState*>(GetWindowLongPtrW(box, GWLP_USERDATA)); }

bool IsOurButton(const BoxState& state, int id) {
    return std::find(state.ids.begin(), state.ids.end(), id) != state.ids.end();
}

// The button Enter chooses: the focused one, else the first.
int DefaultButton(HWND box, const BoxState& state) {
    HWND focus = GetFocus();
    // Only a button of this box counts. In a Yes/No box with No focused, Enter gives IDNO; focus
    // anywhere else gives the first button.
    if (focus != nullptr && GetParent(focus) == box && IsOurButton(state, GetDlgCtrlID(focus)))
        return GetDlgCtrlID(focus);
    // ids is never empty, because Show always adds one or two buttons.
    return state.ids.front();
}

void PaintBox(HWND box, const BoxState& state) {
    const FrameSkin& skin = PlayerFrameSkin();
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(box, &paint);
    RECT client{};
    GetClientRect(box, &client);
    // The border is painted as four strips and the body is filled separately. WM_ERASEBKGND is
    // swallowed and the class has no background brush, so this paint covers the whole client area.
    const int border = skin.borderWidth;
    const COLORREF edge = ToColorRef(skin.border);
    Fill(dc, RECT{0, 0, client.right, border}, edge);
    Fill(dc, RECT{0, client.bottom - border, client.right, client.bottom}, edge);
    Fill(dc, RECT{0, 0, border, client.bottom}, edge);
    Fill(dc, RECT{client.right - border, 0, client.right, client.bottom}, edge);
    const RECT caption{border, border, client.right - border, border + skin.captionHeight};
    VerticalGradient(dc, caption, skin.captionTop, skin.captionBottom);
    const RECT body{border, caption.bottom, client.right - border, client.bottom - border};
    FillRect(dc, &body, state.body);
    // The title is read back from the window and cut at 255 characters; DT_END_ELLIPSIS trims it
    // further to the caption's width.
    wchar_t title[256] = {};
    GetWindowTextW(box, title, 256);
    HGDIOBJ old = SelectObject(dc, state.captionFont);
    SetBkMode(dc, TRANSPARENT);
    RECT text = caption;
    text.left += 8;
    text.right -= 8;
    // The caption with its shadow.
    OffsetRect(&text, 1, 1);
    // The shadow is drawn first, one pixel down and to the right, in the inactive caption colour.
    // The text is then drawn over it in its normal place.
    SetTextColor(dc, ToColorRef(skin.captionTextInactive));
    DrawTextW(dc, title, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    OffsetRect(&text, -1, -1);
    SetTextColor(dc, ToColorRef(skin.captionText));
    DrawTextW(dc, title, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    // The previous font is put back before EndPaint releases the DC.
    SelectObject(dc, old);
    EndPaint(box, &paint);
}

void DrawButton(const DRAWITEMSTRUCT& item, const BoxState& state) {
    const FrameSkin& skin = PlayerFrameSkin();
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    // Pressed takes precedence over focused for the fill colour. A focused button also gets an
    // inner frame in the border colour.
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;
    Fill(dc, r, ToColorRef(pressed ? skin.buttonPressed : focused ? skin.buttonHot : skin.buttonFace));
    Frame(dc, r, ToColorRef(skin.buttonEdge));
    if (focused) {
        RECT inner = r;
        InflateRect(&inner, -1, -1);
        Frame(dc, inner, ToColorRef(skin.border));
    }
    wchar_t label[64] = {};
    GetWindowTextW(item.hwndItem, label, 64);
    HGDIOBJ old = SelectObject(dc, state.bodyFont);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ToColorRef(skin.buttonText));
    // The label moves one pixel while the button is pressed.
    if (pressed) OffsetRect(&r, 1, 1);
    DrawTextW(dc, label, -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    SelectObject(dc, old);
}

LRESULT CALLBACK BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    BoxState* state = StateOf(box);
    // Messages sent during CreateWindowExW arrive before the state pointer is set, and some arrive
    // after Show clears it. Both get default handling.
    if (state == nullptr) return DefWindowProcW(box, message, wParam, lParam);
    switch (message) {
        case WM_PAINT:
            PaintBox(box, *state);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_CTLCOLORSTATIC:
            // The label is drawn transparent, in the button-text colour, over the body brush. The
            // returned brush has to stay alive while the box is up, which the state ensures.
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            SetTextColor(reinterpret_cast<HDC>(wParam), ToColorRef(PlayerFrameSkin().buttonText));
            return reinterpret_cast<LRESULT>(state->body);
        case WM_DRAWITEM:
            DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), *state);
            return TRUE;
        case WM_NCHITTEST: {
            // The caption bar moves the box.
            POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            // The point comes in screen coordinates, cast through short so that points on monitors
            // left of or above the primary one stay negative. It is mapped to client coordinates
            // here.
            ScreenToClient(box, &point);
            const FrameSkin& skin = PlayerFrameSkin();
            // HTCAPTION makes Windows drag the box. With borderWidth 3 and captionHeight 20,
            // client rows 0 to 22 move it.
            if (point.y >= 0 && point.y < skin.borderWidth + skin.captionHeight) return HTCAPTION;
            return HTCLIENT;
        }
        case DM_GETDEFID:
            // IsDialogMessageW sends DM_GETDEFID when Enter is pressed and then posts WM_COMMAND
            // with the id returned here. DC_HASDEFID in the high word marks the id as valid.
            return MAKELRESULT(DefaultButton(box, *state), DC_HASDEFID);
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            // Setting result ends Show's loop; Show destroys the window, not this procedure.
            if (IsOurButton(*state, id)) {
                state->result = id;
            } else if (id == IDCANCEL && state->buttons == MessageButtons::Ok) {
                state->result = IDOK;  // Escape in a box with one button
            }
            return 0;
        }
        case WM_CLOSE:
            // Closing a Yes/No box, for example with Alt+F4, is ignored, so a choice must be made.
            // The window is never destroyed here, because 0 is returned instead of passing the
            // message on.
            if (state->buttons == MessageButtons::Ok) state->result = IDOK;
            return 0;
        default:
            return DefWindowProcW(box, message, wParam, lParam);
    }
}

// Runs on every Show. A repeated registration fails with ERROR_CLASS_ALREADY_EXISTS, which is
// accepted.
void RegisterBoxClass() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // No background brush is set; PaintBox paints the whole window.
    windowClass.lpfnWndProc = &BoxProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = WinMessageBox::kClassName;
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        ThrowLastError("cannot register the message box's class");
}

// Measures without drawing: DT_CALCRECT grows the rectangle to fit the text. With DT_WORDBREAK and
// width 480, a long message wraps and comes back taller. With DT_SINGLELINE and width 0, the
// rectangle widens to the whole line.
SIZE TextExtent(HFONT font, const std::wstring& text, UINT flags, int width) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, flags | DT_CALCRECT | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// Any other id gives None, including 0 when the loop ended without a choice.
MessageResult ToResult(int id) {
    switch (id) {
        case IDYES:
            return MessageResult::Yes;
        case IDNO:
            return MessageResult::No;
        case IDOK:
            return MessageResult::Ok;
        case IDCANCEL:
            return MessageResult::Cancel;
        default:
            return MessageResult::None;
    }
}

// Copies each role and text that PlayerSkinTexts returns into a WinSkinTexts.
class DefaultTexts {
public:
    DefaultTexts() {
        for (const auto& [role, text] : PlayerSkinTexts()) texts_.Set(role, text);
    }
    const ISkinTexts& Get() const { return texts_; }

private:
    WinSkinTexts texts_;
};

}  // namespace

const ISkinTexts& DefaultSkinTexts() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const DefaultTexts texts;
    return texts.Get();
}

MessageResult WinMessageBox::Show(MessageKind kind, MessageButtons buttons, const Text& text) {
    const SkinText caption = CaptionOf(kind);
    // Registration comes before any GDI object is made, so a failure here leaves nothing to clean
    // up.
    RegisterBoxClass();
    const FrameSkin& skin = PlayerFrameSkin();
    BoxState state;
    state.buttons = buttons;
    std::vector<std::pair<int, SkinText>> buttonRoles;
    // Yes/No gives two buttons; any other MessageButtons value gets a single OK button.
    if (buttons == MessageButtons::YesNo)
        buttonRoles = {{IDYES, SkinText::MsgBtnYes}, {IDNO, SkinText::MsgBtnNo}};
    else
        buttonRoles = {{IDOK, SkinText::MsgBtnOk}};
    for (const auto& [id, role] : buttonRoles) state.ids.push_back(id);

    const std::wstring bodyFace = HangulFace(kBoxFace);
    // Both fonts ask for the Hangul character set. The caption font follows the skin's face, size
    // and weight, with the face replaced by a Hangul face when needed.
    state.bodyFont = CreateLayoutFont(bodyFace, kBoxFontPixels, false, true);
    state.captionFont =
        CreateLayoutFont(HangulFace(skin.captionFont), skin.captionFontPixels, skin.captionFontBold, true);
    state.body = CreateSolidBrush(ToColorRef(skin.buttonFace));
    // The guard deletes the fonts and the brush on every exit from Show, including the throws
    // further down.
    struct Cleanup {
        BoxState& state;
        ~Cleanup() {
            if (state.bodyFont) DeleteObject(state.bodyFont);
            if (state.captionFont) DeleteObject(state.captionFont);
            if (state.body) DeleteObject(state.body);
        }
    } cleanup{state};

    const std::wstring message = ToWide(text);
    const std::wstring title = ToWide(texts_.Get(caption));
    // An empty message is measured as one space, so the label still gets the height of one line.
    const SIZE textSize =
        TextExtent(state.bodyFont, message.empty() ? L" " : message, DT_WORDBREAK | DT_EXPANDTABS, kMaxTextWidth);
    const SIZE titleSize = TextExtent(state.captionFont, title.empty() ? L" " : title, DT_SINGLELINE, 0);
    const int buttonCount = static_cast<int>(buttonRoles.size());
    // Two buttons give 2·75 + 1·8 = 158 pixels; one button gives 75.
    const int buttonsWidth = buttonCount * kButtonWidth + (buttonCount - 1) * kButtonGap;
    // The inner width is the largest of the candidates. A 300-pixel message with two buttons gives
    // max(332, 190, title + 24, 220) = 332 when the title is short. The title's +24 covers the
    // caption's 8-pixel inset on each side.
    const int inner = std::max({static_cast<int>(textSize.cx) + 2 * kPadding, buttonsWidth + 2 * kPadding,
                                static_cast<int>(titleSize.cx) + 24, kMinClientWidth});
    const int border = skin.borderWidth;
    const int top = border + skin.captionHeight;
    const int width = inner + 2 * border;
    // From top to bottom: border and caption, padding, text, padding, the button row, 12 pixels,
    // border. With border 3, caption 20 and text 26 high: 3 + 20 + 16 + 26 + 16 + 25 + 12 + 3 =
    // 121.
    const int height = top + kPadding + textSize.cy + kPadding + kButtonHeight + 12 + border;

    // Centred on the owner when it is on screen, else on the work area.
    HWND owner = IsWindow(owner_) ? owner_ : nullptr;
    RECT around{};
    // A hidden or minimised owner has no useful rectangle, so the box is centred on the work area
    // instead.
    if (owner != nullptr && IsWindowVisible(owner) && !IsIconic(owner))
        GetWindowRect(owner, &around);
    else
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &around, 0);
    // The result can be negative when the box is larger than the area: a box 600 wide over an
    // owner 400 wide starts 100 pixels left of the owner.
    const int x = around.left + (around.right - around.left - width) / 2;
    const int y = around.top + (around.bottom - around.top - height) / 2;

    // A plain popup with no caption or frame style. PaintBox draws the caption and border, and
    // WM_NCHITTEST provides the dragging.
    HWND box = CreateWindowExW(0, kClassName, title.c_str(), WS_POPUP | WS_CLIPCHILDREN, x, y, width, height, owner,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
    if (box == nullptr) ThrowLastError("cannot create the message box");
    // Stored right after creation. Messages sent during creation saw a null state and took the
    // default path.
    SetWindowLongPtrW(box, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
    // The static control wraps the text itself, within the measured width plus 4 pixels.
    HWND label = CreateWindowExW(0, L"STATIC", message.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                                 border + kPadding, top + kPadding, textSize.cx + 4, textSize.cy, box,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTextId)), nullptr, nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(state.bodyFont), FALSE);
    // The buttons are centred in the inner width. Inner width 332 with two buttons gives left =
    // border + (332 − 158)/2 = border + 87.
    int left = border + (inner - buttonsWidth) / 2;
    HWND first = nullptr;
    for (const auto& [id, role] : buttonRoles) {
        // BS_OWNERDRAW routes painting to DrawButton through WM_DRAWITEM. The control id is the
        // IDOK, IDYES or IDNO value that WM_COMMAND reports.
        HWND button = CreateWindowExW(0, L"BUTTON", ToWide(texts_.Get(role)).c_str(),
                                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, left,
                                      top + kPadding + textSize.cy + kPadding, kButtonWidth, kButtonHeight, box,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(state.bodyFont), FALSE);
        if (first == nullptr) first = button;
        left += kButtonWidth + kButtonGap;
    }

    // Modal: the owner takes no input while the box is up.
    const bool ownerWasEnabled = owner != nullptr && IsWindowEnabled(owner);
    // Only an owner that was enabled is enabled again afterwards, so an owner that was already
    // disabled stays disabled.
    if (ownerWasEnabled) EnableWindow(owner, FALSE);
    ShowWindow(box, SW_SHOW);
    SetForegroundWindow(box);
    if (first != nullptr) SetFocus(first);
    MSG msg{};
    // The loop also ends if something else destroys the box.
    while (state.result == 0 && IsWindow(box)) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            // WM_QUIT is posted again so that the outer loop ends too. result stays 0, which Show
            // returns as None.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got == -1) break;
        // IsDialogMessageW gives the box Tab between the buttons, Enter through DM_GETDEFID, and
        // Escape as IDCANCEL.
        if (!IsDialogMessageW(box, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    // The owner is enabled again before the box is destroyed, so it can take the activation back.
    if (ownerWasEnabled && IsWindow(owner)) EnableWindow(owner, TRUE);
    if (IsWindow(box)) {
        // The pointer is cleared first, so messages sent during DestroyWindow do not reach the
        // BoxState that is about to leave scope.
        SetWindowLongPtrW(box, GWLP_USERDATA, 0);
        DestroyWindow(box);
    }
    if (ownerWasEnabled && IsWindow(owner)) SetActiveWindow(owner);
    return ToResult(state.result);
}

}  // namespace orlune
