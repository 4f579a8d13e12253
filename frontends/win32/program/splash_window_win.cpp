/*
 * Draws and drives the splash window. The constructor registers the window class, centres a
 * layered popup of the layout's client size on the work area and creates two timers with ids 1 and
 * 2. WindowProc finds the object through the pointer stored in GWLP_USERDATA at WM_NCCREATE, then
 * passes painting, timer ticks and left-button releases to it. Paint walks the layout's components
 * in order, filling panels, drawing pictures with GDI and drawing labels; four label components
 * take their text from labels_, which SetLabel fills. Click hit-tests the same components and
 * reports the topmost one to the bound events through Dispatch.
 */
#include "frontends/win32/program/splash_window_win.h"

#include "core/platform/event_dispatch.h"
#include "frontends/win32/program/fonts_win.h"
#include "frontends/win32/wide.h"
#include "frontends/win32/win_error.h"

namespace orlune {
namespace {

// Marks a hollow shape for Ellipse. RGB always leaves the top byte zero, so no real colour equals
// this value.
constexpr COLORREF kNoFill = 0xFFFFFFFF;  // no fill

COLORREF Colour(Rgb c) { return RGB(c.r, c.g, c.b); }

// Each call creates and deletes its own brush, so no GDI object outlives the fill.
void Fill(HDC dc, RECT r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// The pen width is in pixels. With kNoFill the stock null brush is selected, and being a stock
// object it is not deleted. The old brush and pen are put back before the new ones are deleted,
// because an object still selected into a DC must not be deleted.
void Ellipse(HDC dc, RECT r, COLORREF fill, COLORREF edge, int width) {
    HBRUSH brush = fill == kNoFill ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)) : CreateSolidBrush(fill);
    HPEN pen = CreatePen(PS_SOLID, width, edge);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    ::Ellipse(dc, r.left, r.top, r.right, r.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    if (fill != kNoFill) DeleteObject(brush);
}

// Turns layout bounds (origin plus size) into a RECT with exclusive right and bottom edges: left
// 10 and width 100 give right 110.
RECT Bounds(const WindowBounds& b) { return RECT{b.left, b.top, b.left + b.width, b.top + b.height}; }

// A picture is drawn from its role alone, with no image data; Empty draws nothing.
void DrawPicture(HDC dc, const SplashComponentLayout& c) {
    RECT r = Bounds(c.bounds);
    switch (c.picture.role) {
        case SplashPictureRole::Empty:
            break;
        case SplashPictureRole::Card: {
            // The grey shadow is the card's rectangle moved 6 pixels right and down. It is drawn
            // first, so the white card covers all of it except an L-shaped strip.
            RECT shadow = r;
            OffsetRect(&shadow, 6, 6);
            Fill(dc, shadow, RGB(150, 150, 150));
            Fill(dc, r, RGB(255, 255, 255));
            HBRUSH edge = CreateSolidBrush(RGB(170, 180, 200));
            FrameRect(dc, &r, edge);
            DeleteObject(edge);
            break;
        }
        case SplashPictureRole::Emblem: {
            // A globe with a compass needle, in pale colours behind the texts.
            Ellipse(dc, r, RGB(235, 242, 250), RGB(190, 205, 225), 2);
            const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
            // A vertical ellipse half as wide, inset by a quarter on each side, draws a meridian
            // inside the globe: bounds 0..80 give 20..60.
            RECT inner{r.left + (r.right - r.left) / 4, r.top, r.right - (r.right - r.left) / 4, r.bottom};
            Ellipse(dc, inner, kNoFill, RGB(200, 212, 230), 1);
            HPEN pen = CreatePen(PS_SOLID, 1, RGB(200, 212, 230));
            HGDIOBJ old = SelectObject(dc, pen);
            // The equator and the central meridian span the full bounds.
            MoveToEx(dc, r.left, cy, nullptr);
            LineTo(dc, r.right, cy);
            MoveToEx(dc, cx, r.top, nullptr);
            LineTo(dc, cx, r.bottom);
            SelectObject(dc, old);
            DeleteObject(pen);
            break;
        }
        case SplashPictureRole::Seal:
            Ellipse(dc, r, RGB(0, 0, 128), RGB(192, 160, 64), 3);
            // The white inner disc is 12 pixels smaller on every side, which leaves a blue ring
            // with a gold edge.
            InflateRect(&r, -12, -12);
            Ellipse(dc, r, RGB(255, 255, 255), RGB(192, 160, 64), 2);
            break;
        case SplashPictureRole::SwfIcon: {
            Fill(dc, r, RGB(200, 30, 30));
            // The font height is two thirds of the picture's height: 48 pixels give 32.
            HFONT font = CreateLayoutFont(L"Arial", (r.bottom - r.top) * 2 / 3, true, false);
            HGDIOBJ old = SelectObject(dc, font);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, RGB(255, 255, 255));
            DrawTextW(dc, L"SWF", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            SelectObject(dc, old);
            DeleteObject(font);
            break;
        }
    }
}

// Maps the four label components whose text is set at run time to their slot in labels_. Any other
// id gives -1, and that label shows its layout caption.
int LabelIndex(SplashComponent id) {
    switch (id) {
        case SplashComponent::Label_version:
            return static_cast<int>(SplashLabel::Version);
        case SplashComponent::Lb_UserName:
            return static_cast<int>(SplashLabel::UserName);
        case SplashComponent::Label_Company:
            return static_cast<int>(SplashLabel::Company);
        case SplashComponent::Label_IP:
            return static_cast<int>(SplashLabel::IP);
        default:
            return -1;
    }
}

}  // namespace

// Registering the class again is allowed, so a second splash window reuses it. The this pointer
// goes in as creation data so that WindowProc can store it at WM_NCCREATE.
WinSplashWindow::WinSplashWindow(IApplication& app) : app_(app) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        ThrowLastError("cannot register the splash window's class");
    const SplashWindowLayout& layout = SplashLayout();
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Centres the window on the work area: a work area of 0..1920 and a width of 400 give x = 760.
    // A window wider than the work area gets an offset to the left of it.
    const int x = work.left + (work.right - work.left - layout.clientWidth) / 2;
    const int y = work.top + (work.bottom - work.top - layout.clientHeight) / 2;
    window_ = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName,
                              ToWide(layout.caption).c_str(), WS_POPUP, x, y, layout.clientWidth, layout.clientHeight,
                              nullptr, nullptr, GetModuleHandleW(nullptr), this);
    // The window is a frameless popup, so its client size equals the size passed here.
    if (window_ == nullptr) ThrowLastError("cannot create the splash window");
    alphaBlend_ = layout.alphaBlend;
    alpha_ = layout.alphaBlendValue;
    // A layered window shows nothing until its attributes are set, so this call comes right after
    // creation.
    UpdateLayered();
    timer1_ = std::make_unique<WinTimer>(app_, window_, 1, layout.timer1.intervalMs);
    timer2_ = std::make_unique<WinTimer>(app_, window_, 2, layout.timer2.intervalMs);
}

// events_ is cleared and the timers are killed before the window goes. Clearing GWLP_USERDATA
// makes WindowProc send any message that arrives during DestroyWindow to DefWindowProcW rather
// than to this object.
WinSplashWindow::~WinSplashWindow() {
    events_ = nullptr;
    timer1_.reset();
    timer2_.reset();
    if (IsWindow(window_)) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

// When blending is off, alpha 255 keeps the window fully opaque. The key colour is always passed
// but is used only when LWA_COLORKEY is set.
void WinSplashWindow::UpdateLayered() {
    const SplashWindowLayout& layout = SplashLayout();
    DWORD flags = LWA_ALPHA;
    if (layout.transparentColour) flags |= LWA_COLORKEY;
    SetLayeredWindowAttributes(window_, Colour(layout.transparentColourValue), alphaBlend_ ? alpha_ : 255, flags);
}

void WinSplashWindow::Show() { ShowWindow(window_, SW_SHOWNOACTIVATE); }

void WinSplashWindow::Hide() { ShowWindow(window_, SW_HIDE); }

// Invalidates and then paints at once, instead of waiting for the message loop.
void WinSplashWindow::Repaint() {
    InvalidateRect(window_, nullptr, TRUE);
    UpdateWindow(window_);
}

void WinSplashWindow::SetAlphaBlend(bool on) {
    alphaBlend_ = on;
    UpdateLayered();
}

void WinSplashWindow::SetAlphaBlendValue(std::uint8_t alpha) {
    alpha_ = alpha;
    UpdateLayered();
}

// at() throws std::out_of_range for a label outside the four slots. This only invalidates; the new
// text appears at the next WM_PAINT.
void WinSplashWindow::SetLabel(SplashLabel label, const Text& text) {
    labels_.at(static_cast<std::size_t>(label)) = text;
    InvalidateRect(window_, nullptr, FALSE);
}

void WinSplashWindow::Paint(HDC dc) {
    const SplashWindowLayout& layout = SplashLayout();
    RECT client{};
    GetClientRect(window_, &client);
    // The whole client area is filled first, because WM_ERASEBKGND erases nothing.
    Fill(dc, client, Colour(layout.colour));
    SetBkMode(dc, TRANSPARENT);
    for (const SplashComponentLayout& c : layout.components) {
        RECT r = Bounds(c.bounds);
        switch (c.kind) {
            case SplashKind::Panel:
                // A panel that fills its parent covers the whole client area, whatever its bounds
                // say.
                Fill(dc, c.fillsParent ? client : r, Colour(c.colour));
                break;
            case SplashKind::Picture:
                DrawPicture(dc, c);
                break;
            case SplashKind::Label: {
                const int index = LabelIndex(c.id);
                const Text text = index >= 0 ? labels_[static_cast<std::size_t>(index)] : Text(c.caption);
                HFONT font =
                    CreateLayoutFont(HangulFace(Text(c.font.name).c_str()), c.font.heightPx, c.font.bold, true);
                HGDIOBJ old = SelectObject(dc, font);
                SetTextColor(dc, Colour(c.font.colour));
                const std::wstring wide = ToWide(text);
                UINT format =
                    DT_SINGLELINE | DT_NOPREFIX | (c.alignment == SplashTextAlign::Right ? DT_RIGHT : DT_LEFT);
                // An auto-sized label extends to the client's right edge, so a longer text is not
                // clipped to its layout width.
                if (c.autoSize) r.right = client.right;
                DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r, format);
                SelectObject(dc, old);
                DeleteObject(font);
                break;
            }
        }
    }
}

// Clicks are ignored until Bind supplies events. When no component contains the point, the hit is
// the form itself.
void WinSplashWindow::Click(POINT at) {
    if (events_ == nullptr) return;
    SplashComponent hit = SplashComponent::Form;
    for (const SplashComponentLayout& c : SplashLayout().components) {
        RECT r = Bounds(c.bounds);
        if (c.fillsParent) GetClientRect(window_, &r);
        if (PtInRect(&r, at)) hit = c.id;  // later components lie on top
    }
    Dispatch(app_, [&] { events_->Click(hit); });
}

LRESULT CALLBACK WinSplashWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_NCCREATE is the first message that carries the creation data. Messages that arrive before
    // it find no pointer and get the default handling.
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<WinSplashWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        // Returning 1 reports the background as erased, which avoids a separate erase before
        // Paint's own fill.
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            self->Paint(dc);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_TIMER:
            // The handler may free the window: nothing of it is touched after the timer fired.
            if (wParam == self->timer1_->Id())
                self->timer1_->Fire();
            else if (wParam == self->timer2_->Id())
                self->timer2_->Fire();
            return 0;
        case WM_LBUTTONUP:
            // Coordinates go through short so that positions left of or above the client area,
            // sent as negative 16-bit values, stay negative.
            self->Click(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace orlune
