/*
 * Draws the player window's non-client area itself, covering the border, the gradient caption, the
 * title and two caption buttons it paints on its own, and answers the non-client messages that
 * make that frame behave like a real one. Handle is the single entry point: it returns true with
 * result set when it consumes a message, and false so that the caller passes the message on. Hit
 * testing maps points to the caption buttons, the resize edges and the caption, and a right click
 * or Alt+Space opens an owner-drawn popup menu whose choice is posted back to the window as
 * WM_SYSCOMMAND. While the window is being moved its edges snap to the work area. All geometry and
 * colours come from PlayerFrameSkin, and the two fonts live from the constructor until the
 * destructor.
 */
#include "frontends/win32/program/skinned_frame_win.h"

#include <windowsx.h>

#include <cstdlib>
#include <string>

#include "core/player/skin.h"
#include "frontends/win32/program/fonts_win.h"
#include "frontends/win32/wide.h"

namespace orlune {
namespace {

// Reorders a 0xRRGGBB value into a COLORREF, which stores the channels in the opposite order; for
// example, 0x336699 becomes RGB(0x33, 0x66, 0x99).
COLORREF ToColorRef(std::uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// A brush is created and deleted on every call, so no GDI object outlives the fill.
void Fill(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// Paints one row one pixel high for each y, blending each channel linearly from the top colour on
// the first row to the bottom colour on the last. For example, with a height of 3 and a channel
// going from 0 to 200, the rows get 0, 100 and 200. A height of 1 paints only the top colour, and
// a height of zero or less paints nothing.
void VerticalGradient(HDC dc, const RECT& r, std::uint32_t top, std::uint32_t bottom) {
    const int height = r.bottom - r.top;
    for (int y = 0; y < height; ++y) {
        const auto mix = [&](int shift) {
            const int a = static_cast<int>((top >> shift) & 0xFF), b = static_cast<int>((bottom >> shift) & 0xFF);
            return static_cast<std::uint32_t>(a + (b - a) * y / (height > 1 ? height - 1 : 1));
        };
        Fill(dc, RECT{r.left, r.top + y, r.right, r.top + y + 1}, RGB(mix(16), mix(8), mix(0)));
    }
}

}  // namespace

SkinnedFrame::SkinnedFrame(HWND window, const ISkinTexts& texts) : window_(window), texts_(texts) {
    const FrameSkin& skin = PlayerFrameSkin();
    // The caption face is converted with ToWide, while the menu face goes through HangulFace.
    captionFont_ = CreateLayoutFont(ToWide(skin.captionFont), skin.captionFontPixels, skin.captionFontBold, false);
    menuFont_ = CreateLayoutFont(HangulFace(skin.menuFont), skin.menuFontPixels, false, true);
}

SkinnedFrame::~SkinnedFrame() {
    DeleteObject(captionFont_);
    DeleteObject(menuFont_);
}

// Adds one border width to each side and the caption height to the top; for example, an 800x600
// client area with a border of 4 and a caption of 24 needs an 808x632 window, which matches what
// WM_NCCALCSIZE removes when the window is not maximised.
SIZE SkinnedFrame::OuterSize(int width, int height) {
    const FrameSkin& skin = PlayerFrameSkin();
    return SIZE{width + 2 * skin.borderWidth, height + 2 * skin.borderWidth + skin.captionHeight};
}

// The border is zero while the window is maximised, so the client area reaches the screen edge;
// CaptionRect, Paint and the hit test all use this value, so they stay consistent with one
// another.
int SkinnedFrame::Border() const { return IsZoomed(window_) ? 0 : PlayerFrameSkin().borderWidth; }

// Returns the caption in window coordinates with the origin at the window's top-left corner, lying
// between the side borders just under the top border.
RECT SkinnedFrame::CaptionRect() const {
    RECT window{};
    GetWindowRect(window_, &window);
    const int border = Border();
    return RECT{border, border, window.right - window.left - border, border + PlayerFrameSkin().captionHeight};
}

RECT SkinnedFrame::ButtonRect(Part part) const {
    const FrameSkin& skin = PlayerFrameSkin();
    const RECT caption = CaptionRect();
    // Centres the buttons vertically in the caption; for example, a caption of 24 and a button of
    // 18 put the top at border + 3.
    const int top = caption.top + (skin.captionHeight - skin.captionButtonHeight) / 2;
    // Maximise at the right end, minimise before it.
    const int right = caption.right - 4 - (part == Part::Minimize ? skin.captionButtonWidth + 2 : 0);
    return RECT{right - skin.captionButtonWidth, top, right, top + skin.captionButtonHeight};
}

void SkinnedFrame::Paint() {
    const FrameSkin& skin = PlayerFrameSkin();
    // A window DC covers the non-client area as well as the client area, and it is released at the
    // end of this method.
    HDC dc = GetWindowDC(window_);
    if (dc == nullptr) return;
    RECT window{};
    GetWindowRect(window_, &window);
    // Moves the rectangle to start at 0,0, because window-DC coordinates are relative to the
    // window's corner.
    OffsetRect(&window, -window.left, -window.top);
    const int border = Border();
    // The border around the client area.
    const COLORREF edge = ToColorRef(skin.border);
    // When the window is maximised the border is zero, so these four strips are empty and nothing
    // is drawn.
    Fill(dc, RECT{0, 0, window.right, border}, edge);
    Fill(dc, RECT{0, window.bottom - border, window.right, window.bottom}, edge);
    Fill(dc, RECT{0, 0, border, window.bottom}, edge);
    Fill(dc, RECT{window.right - border, 0, window.right, window.bottom}, edge);
    // The caption bar.
    const RECT caption = CaptionRect();
    if (active_)
        VerticalGradient(dc, caption, skin.captionTop, skin.captionBottom);
    else
        Fill(dc, caption, ToColorRef(skin.captionInactive));
    wchar_t title[256] = {};
    // Titles longer than 255 characters are cut off here.
    GetWindowTextW(window_, title, 256);
    HGDIOBJ oldFont = SelectObject(dc, captionFont_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ToColorRef(active_ ? skin.captionText : skin.captionTextInactive));
    RECT text = caption;
    text.left += 8;
    // The title stops 4 pixels before the minimise button and ends in an ellipsis when it does not
    // fit.
    text.right = ButtonRect(Part::Minimize).left - 4;
    DrawTextW(dc, title, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, oldFont);
    // The two caption buttons with pictures of our own: a bar, and a box (two boxes when maximised).
    for (Part part : {Part::Minimize, Part::Maximize}) {
        const RECT r = ButtonRect(part);
        Fill(dc, r, ToColorRef(pressed_ == part ? skin.buttonPressed : skin.buttonFace));
        HBRUSH frame = CreateSolidBrush(ToColorRef(skin.buttonEdge));
        FrameRect(dc, &r, frame);
        DeleteObject(frame);
        const COLORREF ink = ToColorRef(skin.buttonText);
        const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        if (part == Part::Minimize) {
            Fill(dc, RECT{cx - 5, cy + 3, cx + 5, cy + 5}, ink);
        } else {
            HBRUSH pen = CreateSolidBrush(ink);
            // While the window is maximised this draws a restore picture: the outline of a back
            // box, then a front box filled with the face colour so that it hides the back box's
            // lines where they overlap.
            if (IsZoomed(window_)) {
                RECT back{cx - 2, cy - 6, cx + 6, cy + 1};
                FrameRect(dc, &back, pen);
                RECT front{cx - 6, cy - 2, cx + 2, cy + 5};
                Fill(dc, front, ToColorRef(skin.buttonFace));
                FrameRect(dc, &front, pen);
            } else {
                RECT box{cx - 5, cy - 5, cx + 5, cy + 5};
                FrameRect(dc, &box, pen);
                // The top edge is filled 2 pixels thick to look like a title bar.
                Fill(dc, RECT{box.left, box.top, box.right, box.top + 2}, ink);
            }
            DeleteObject(pen);
        }
    }
    ReleaseDC(window_, dc);
}

// Takes the position in screen coordinates. With TPM_RETURNCMD, TrackPopupMenu returns the chosen
// command instead of sending it, and it returns 0 when the menu is dismissed. The command is
// posted only after the menu has been destroyed, so it arrives through the window's normal
// WM_SYSCOMMAND handling.
void SkinnedFrame::ShowSystemMenu(POINT at) {
    const bool zoomed = IsZoomed(window_) != FALSE;
    const bool iconic = IsIconic(window_) != FALSE;
    HMENU menu = CreatePopupMenu();
    if (menu == nullptr) return;
    // Only the entries that minimise and maximise and the window's state allow.
    if (zoomed || iconic) AppendMenuW(menu, MF_OWNERDRAW, SC_RESTORE, nullptr);
    if (!iconic) AppendMenuW(menu, MF_OWNERDRAW, SC_MINIMIZE, nullptr);
    if (!zoomed) AppendMenuW(menu, MF_OWNERDRAW, SC_MAXIMIZE, nullptr);
    AppendMenuW(menu, MF_OWNERDRAW, SC_CLOSE, nullptr);
    const UINT command = static_cast<UINT>(TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, window_, nullptr));
    DestroyMenu(menu);
    if (command != 0) PostMessageW(window_, WM_SYSCOMMAND, command, 0);
}

bool SkinnedFrame::Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const FrameSkin& skin = PlayerFrameSkin();
    switch (message) {
        case WM_NCCALCSIZE: {
            // Takes the same amounts off the rectangle that OuterSize adds, using no border when
            // the window is maximised; returning 0 makes the adjusted rectangle the client area.
            auto* r = reinterpret_cast<RECT*>(lParam);  // the first rectangle of either form
            const int border = IsZoomed(window_) ? 0 : skin.borderWidth;
            r->left += border;
            r->right -= border;
            r->bottom -= border;
            r->top += border + skin.captionHeight;
            result = 0;
            return true;
        }
        case WM_NCPAINT:
            Paint();
            result = 0;
            return true;
        case WM_NCACTIVATE:
            // Records whether the window is active for the caption colours and paints the frame
            // itself; returning TRUE lets the activation change go ahead.
            active_ = wParam != FALSE;
            Paint();
            result = TRUE;
            return true;
        case WM_SETTEXT:
            // The default handler stores the new title, and the skinned caption is then repainted
            // so that the new text shows.
            result = DefWindowProcW(window_, message, wParam, lParam);
            Paint();
            return true;
        case WM_NCHITTEST: {
            RECT window{};
            GetWindowRect(window_, &window);
            // Converts the screen point to window-relative coordinates so that it can be compared
            // with ButtonRect and CaptionRect; GET_X_LPARAM keeps the sign, so negative
            // coordinates on a multi-monitor setup still work.
            POINT at{GET_X_LPARAM(lParam) - window.left, GET_Y_LPARAM(lParam) - window.top};
            const int width = window.right - window.left, height = window.bottom - window.top;
            const int border = Border();
            RECT minimize = ButtonRect(Part::Minimize), maximize = ButtonRect(Part::Maximize), caption = CaptionRect();
            // The order of the tests decides overlaps: the buttons come first, then the resize
            // edges, then the caption, and everything else counts as client area.
            if (PtInRect(&minimize, at)) {
                result = HTMINBUTTON;
            } else if (PtInRect(&maximize, at)) {
                result = HTMAXBUTTON;
            } else if (border > 0 &&
                       (at.x < border || at.x >= width - border || at.y < border || at.y >= height - border)) {
                // A corner counts as anything within twice the border of it. For example, with a
                // border of 4, the point (6,2) is both top and left and gives HTTOPLEFT. Because
                // the border is zero when maximised, a maximised window offers no resize edges.
                const bool left = at.x < border * 2, right = at.x >= width - border * 2;
                const bool top = at.y < border * 2, bottom = at.y >= height - border * 2;
                result = top      ? (left    ? HTTOPLEFT
                                     : right ? HTTOPRIGHT
                                             : HTTOP)
                         : bottom ? (left    ? HTBOTTOMLEFT
                                     : right ? HTBOTTOMRIGHT
                                             : HTBOTTOM)
                         : left   ? HTLEFT
                                  : HTRIGHT;
            } else if (PtInRect(&caption, at)) {
                result = HTCAPTION;
            } else {
                result = HTCLIENT;
            }
            return true;
        }
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
            // The caption buttons act at once: no system button is drawn or tracked by the default handling.
            if (wParam == HTMINBUTTON || wParam == HTMAXBUTTON) {
                pressed_ = Part::None;
                PostMessageW(window_, WM_SYSCOMMAND,
                             wParam == HTMINBUTTON ? SC_MINIMIZE : (IsZoomed(window_) ? SC_RESTORE : SC_MAXIMIZE), 0);
                result = 0;
                return true;
            }
            return false;
        case WM_NCLBUTTONUP:
            // Swallows the release over a caption button so the default handling does not act on
            // it.
            if (wParam == HTMINBUTTON || wParam == HTMAXBUTTON) {
                result = 0;
                return true;
            }
            return false;
        case WM_NCRBUTTONDOWN:
            // The press is swallowed so that the matching release can open the skinned menu in
            // place of the default system menu.
            if (wParam == HTCAPTION || wParam == HTMINBUTTON || wParam == HTMAXBUTTON) {
                result = 0;
                return true;
            }
            return false;
        case WM_NCRBUTTONUP:
            if (wParam == HTCAPTION) {
                ShowSystemMenu(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
                result = 0;
                return true;
            }
            return false;
        case WM_CONTEXTMENU: {
            // A right click on the caption bar opens the skinned system menu.
            POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            RECT window{};
            GetWindowRect(window_, &window);
            RECT caption = CaptionRect();
            OffsetRect(&caption, window.left, window.top);
            if (!PtInRect(&caption, at)) return false;
            ShowSystemMenu(at);
            result = 0;
            return true;
        }
        case WM_SYSCOMMAND:
            // Alt+Space and a click on the (absent) system-menu box open the skinned menu.
            if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == L' ') {
                RECT window{};
                GetWindowRect(window_, &window);
                const RECT caption = CaptionRect();
                ShowSystemMenu(POINT{window.left + caption.left, window.top + caption.bottom});
                result = 0;
                return true;
            }
            return false;
        case WM_MEASUREITEM: {
            auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            if (item->CtlType != ODT_MENU) return false;
            // Gives every menu item the skin's item height and a fixed width of 150; items from
            // other kinds of control are passed on.
            item->itemHeight = static_cast<UINT>(skin.menuItemHeight);
            item->itemWidth = 150;
            result = TRUE;
            return true;
        }
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item->CtlType != ODT_MENU) return false;
            // SC_CLOSE and any other id that is not listed below are labelled as Close.
            SkinText role = SkinText::MenuClose;
            switch (item->itemID) {
                case SC_RESTORE:
                    role = SkinText::MenuRestore;
                    break;
                case SC_MINIMIZE:
                    role = SkinText::MenuMinimize;
                    break;
                case SC_MAXIMIZE:
                    role = SkinText::MenuMaximize;
                    break;
                default:
                    break;
            }
            const bool selected = (item->itemState & ODS_SELECTED) != 0;
            // The selected item is filled with the hot colour, and every other item with the face
            // colour.
            Fill(item->hDC, item->rcItem, ToColorRef(selected ? skin.buttonHot : skin.buttonFace));
            HGDIOBJ old = SelectObject(item->hDC, menuFont_);
            SetBkMode(item->hDC, TRANSPARENT);
            SetTextColor(item->hDC, ToColorRef(skin.buttonText));
            RECT text = item->rcItem;
            text.left += 12;
            // The label text comes from the skin texts and is converted to a wide string for
            // drawing.
            const std::wstring label = ToWide(texts_.Get(role));
            DrawTextW(item->hDC, label.c_str(), static_cast<int>(label.size()), &text,
                      DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            SelectObject(item->hDC, old);
            result = TRUE;
            return true;
        }
        case WM_MOVING: {
            // Magnetic edges: an edge within the snap distance of the work area's edge lands on it.
            auto* r = reinterpret_cast<RECT*>(lParam);
            RECT work{};
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
            const int snap = skin.snapDistance, width = r->right - r->left, height = r->bottom - r->top;
            // The left edge is tested before the right, and the top before the bottom, and the
            // window keeps its size. For example, with a snap distance of 10 and the work area
            // starting at 0, a left edge at 7 moves to 0 and the right edge moves with it.
            // Returning TRUE tells Windows that the rectangle was changed.
            if (std::abs(r->left - work.left) <= snap)
                r->left = work.left;
            else if (std::abs(r->right - work.right) <= snap)
                r->left = work.right - width;
            if (std::abs(r->top - work.top) <= snap)
                r->top = work.top;
            else if (std::abs(r->bottom - work.bottom) <= snap)
                r->top = work.bottom - height;
            r->right = r->left + width;
            r->bottom = r->top + height;
            result = TRUE;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace orlune
