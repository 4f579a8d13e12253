/*
 * The Win32 player window, built from the layout that PlayerWindowLayout describes: it registers
 * its window classes, creates a top-level window centred in the work area, then turns each listed
 * component into a panel, static text, edit box, owner-drawn button or hosted Flash or browser
 * control. Child windows are found by component name in windows_, and each Component record links
 * a layout entry to its HWND or hosted control. Relayout places the children with dock-style
 * alignment. Window messages become IPlayerWindowEvents calls through Dispatch, and Raise does
 * nothing while events_ is null. Small wrappers for the edit box, the file-open dialog and dropped
 * files are defined here too.
 */
#include "frontends/win32/program/player_window_win.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <stdexcept>

#include "core/platform/event_dispatch.h"
#include "core/player/skin.h"
#include "frontends/win32/program/fonts_win.h"
#include "frontends/win32/wide.h"
#include "frontends/win32/win_error.h"

namespace orlune {
namespace {

// Timer ids. WM_TIMER compares its wParam with each timer's Id() to decide which one to fire.
constexpr UINT_PTR kTimerAppInitialize = 1;
constexpr UINT_PTR kTimerInitialize = 2;
// Upper limit on the edit box's height. place centres the box in its slot, so a 30-pixel slot puts
// the box (30 - 18) / 2 = 6 pixels down.
constexpr int kEditHeight = 18;

// Converts 0xRRGGBB into a COLORREF, which keeps red in its low byte: 0x112233 becomes RGB(0x11,
// 0x22, 0x33).
COLORREF ToColorRef(std::uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// An ERROR_CLASS_ALREADY_EXISTS failure is tolerated, so registering the same class a second time
// does not throw. A null background is passed for both classes, and their procedures return 1 for
// WM_ERASEBKGND.
void RegisterClassOnce(const wchar_t* name, WNDPROC proc, HBRUSH background) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    windowClass.lpszClassName = name;
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        ThrowLastError("cannot register a window class");
}

// Panel settings kept on the panel window.
struct PanelInfo {
    // Fill colour that PanelProc paints at WM_PAINT.
    COLORREF background;
    // When set, PanelProc draws a raised edge and Relayout shrinks the panel's layout area by one
    // pixel on each side.
    bool bevel;
};

// Sets the 16x16 picture pixel by pixel. Cells for which SkinPictureColour returns no value are
// left untouched, so the background shows through them.
void DrawPicture(HDC dc, const SkinPicture& picture, int x, int y) {
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column)
            if (const auto colour = SkinPictureColour(picture.rows[row][column]))
                SetPixelV(dc, x + column, y + row, ToColorRef(*colour));
}

}  // namespace

void WinEditBox::SetText(const Text& text) {
    if (!SetWindowTextW(edit_, ToWideZ(text).c_str())) ThrowLastError("cannot set the address bar's text");
}

// The buffer has one extra slot for the terminator. copied can be smaller than length, and it is
// clamped at zero before conversion, so only the characters actually copied are returned.
Text WinEditBox::GetText() const {
    const int length = GetWindowTextLengthW(edit_);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(edit_, text.data(), length + 1);
    return FromWide(text.data(), static_cast<std::size_t>(std::max(copied, 0)));
}

// The filter string is name and mask pairs, each ending in a null, with one more null closing the
// list. When there are no filters, lpstrFilter stays null.
bool WinFileOpenDialog::Execute() {
    std::wstring filter;
    for (const auto& [name, mask] : filters_) {
        filter += ToWideZ(name) + L'\0' + ToWideZ(mask) + L'\0';
    }
    filter += L'\0';
    // The same buffer passes in the initial name and receives the chosen path. Copying at most
    // size - 1 characters leaves a terminator in place.
    std::wstring file(32768, L'\0');
    const std::wstring initial = ToWideZ(fileName_);
    std::copy_n(initial.begin(), std::min(initial.size(), file.size() - 1), file.begin());
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner_;
    dialog.lpstrFilter = filters_.empty() ? nullptr : filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.Flags = OFN_EXPLORER;
    // A false result with CommDlgExtendedError equal to 0 means the user cancelled, and Execute
    // returns false. Any other code throws.
    if (!GetOpenFileNameW(&dialog)) {
        if (const DWORD error = CommDlgExtendedError(); error != 0)
            throw Error("the file dialog failed (" + std::to_string(error) + ")");
        return false;
    }
    // The chosen path becomes the initial name for the next Execute.
    fileName_ = FromWide(file.c_str());
    return true;
}

// Index 0xFFFFFFFF makes DragQueryFileW return the number of files. Without a handle the count is
// 0.
std::uint32_t WinDropHandle::FileCount() { return drop_ ? DragQueryFileW(drop_, 0xFFFFFFFF, nullptr, 0) : 0; }

// With a null buffer, DragQueryFileW returns the path length in characters, without the
// terminator.
std::uint32_t WinDropHandle::PathLength(std::uint32_t index) {
    return drop_ ? DragQueryFileW(drop_, index, nullptr, 0) : 0;
}

// capacity must allow for the terminator, because DragQueryFileW truncates to fit. The returned
// count is clamped to capacity before conversion.
Text WinDropHandle::QueryPath(std::uint32_t index, std::uint32_t capacity) {
    if (drop_ == nullptr || capacity == 0) return {};
    std::wstring buffer(capacity, L'\0');
    const UINT copied = DragQueryFileW(drop_, index, buffer.data(), capacity);
    return FromWideBounded(buffer.data(), std::min<std::size_t>(copied, capacity));
}

// Clearing drop_ makes a second call do nothing.
void WinDropHandle::Finish() {
    if (drop_ != nullptr) DragFinish(drop_);
    drop_ = nullptr;
}

WinPlayerWindow::WinPlayerWindow(WinApplication& app) : app_(app) {
    whiteBrush_ = CreateSolidBrush(RGB(255, 255, 255));
    RegisterClassOnce(kClassName, &WindowProc, nullptr);
    RegisterClassOnce(kPanelClassName, &PanelProc, nullptr);

    const PlayerLayout& layout = PlayerWindowLayout();
    // The outer window size is derived from the layout's client size through SkinnedFrame.
    const SIZE outer = SkinnedFrame::OuterSize(layout.clientWidth, layout.clientHeight);
    const int width = outer.cx;
    const int height = outer.cy;
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Centres the window in the work area. A work area of 0..1920 and a width of 800 give x = 560.
    const int x = work.left + (work.right - work.left - width) / 2;
    const int y = work.top + (work.bottom - work.top - height) / 2;
    // this is passed as the creation parameter, so WindowProc can bind the instance at
    // WM_NCCREATE.
    window_ = CreateWindowExW(0, kClassName, ToWide(layout.caption).c_str(), SkinnedFrame::kStyle, x, y, width, height,
                              // Owned by the application's window, which has the taskbar button.
                              reinterpret_cast<HWND>(app_.Handle()), nullptr, GetModuleHandleW(nullptr), this);
    if (window_ == nullptr) ThrowLastError("cannot create the player window");
    // If any step fails, the hosted controls are released and the window destroyed before the
    // exception is rethrown.
    try {
        frame_ = std::make_unique<SkinnedFrame>(window_, skinTexts_);
        // SWP_FRAMECHANGED makes the system recompute the non-client area now that frame_ exists
        // to handle those messages.
        SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        timerAppInitialize_ = std::make_unique<WinTimer>(app_, window_, kTimerAppInitialize, 500);
        timerInitialize_ = std::make_unique<WinTimer>(app_, window_, kTimerInitialize, 1000);
        openDialog_ = std::make_unique<WinFileOpenDialog>(window_);
        messages_ = std::make_unique<WinMessageBox>(window_, skinTexts_);
        BuildLayout();
    } catch (...) {
        flash_.reset();
        browser_.reset();
        DestroyWindow(window_);
        throw;
    }
    // The window becomes the main window and takes over the exception box only after construction
    // succeeded. The previous box is kept for the destructor to restore.
    app_.SetMainWindow(Handle());
    previousExceptionBox_ = app_.ExceptionBox();
    app_.SetExceptionBox(
        [this](const Text& message) { messages_->Show(MessageKind::Error, MessageButtons::Ok, message); });
}

// events_ is cleared first, so no event is raised during teardown. The hosted controls are
// released before their parent windows go.
WinPlayerWindow::~WinPlayerWindow() {
    events_ = nullptr;
    app_.SetExceptionBox(std::move(previousExceptionBox_));
    // The main window is cleared only if it is still this one.
    if (app_.MainWindow() == Handle()) app_.SetMainWindow(0);
    timerAppInitialize_.reset();
    timerInitialize_.reset();
    flash_.reset();
    browser_.reset();
    if (IsWindow(window_)) {
        // Zeroing the user data sends every later message to DefWindowProcW. WM_DESTROY from this
        // DestroyWindow then skips Handle, and with it PostQuitMessage.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    // Fonts are deleted only after the windows that used them are gone.
    for (HFONT font : fonts_) DeleteObject(font);
    DeleteObject(whiteBrush_);
}

// Creates a new font on every call and records it in fonts_ for deletion. Skin fonts take the
// caption settings from the frame skin, and Hangul-charset fonts go through HangulFace.
HFONT WinPlayerWindow::Font(const FontSpec& spec) {
    HFONT font = nullptr;
    if (spec.skinFont) {
        const FrameSkin& skin = PlayerFrameSkin();
        font = CreateLayoutFont(HangulFace(skin.captionFont), skin.captionFontPixels, skin.captionFontBold, true);
    } else if (spec.hangulCharset) {
        font = CreateLayoutFont(HangulFace(spec.name), spec.pixelHeight, spec.bold, true);
    } else {
        font = CreateLayoutFont(ToWide(spec.name), spec.pixelHeight, spec.bold, false);
    }
    if (font != nullptr) fonts_.push_back(font);
    return font;
}

// Components are created in list order. A parent is looked up by name with windows_.at, so every
// panel must be listed before its children, or std::out_of_range is thrown.
void WinPlayerWindow::BuildLayout() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    for (const ComponentLayout& c : PlayerWindowLayout().components) {
        HWND parent = c.parent == nullptr ? window_ : windows_.at(c.parent);
        Component component{&c};
        switch (c.kind) {
            case ComponentKind::Panel: {
                // The PanelInfo reaches the panel as its creation parameter. PanelProc stores it
                // at WM_NCCREATE and deletes it at WM_NCDESTROY.
                auto* info = new PanelInfo{
                    c.background == kNoColor ? GetSysColor(COLOR_BTNFACE) : ToColorRef(c.background), c.bevel};
                component.window =
                    CreateWindowExW(0, kPanelClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                    0, 0, 0, 0, parent, nullptr, instance, info);
                if (component.window == nullptr) delete info;
                break;
            }
            case ComponentKind::StaticText: {
                // Maps the layout's alignment to a static style, with left as the default.
                const DWORD align = c.textAlign == TextAlign::Center  ? SS_CENTER
                                    : c.textAlign == TextAlign::Right ? SS_RIGHT
                                                                      : SS_LEFT;
                component.window = CreateWindowExW(0, L"STATIC", ToWide(c.caption).c_str(),
                                                   WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE | align, 0, 0, 0, 0, parent,
                                                   nullptr, instance, nullptr);
                break;
            }
            case ComponentKind::Edit:
                component.window = CreateWindowExW(
                    0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_LEFT | (c.tabStop ? WS_TABSTOP : 0), 0,
                    0, 0, 0, parent, nullptr, instance, nullptr);
                if (component.window != nullptr) {
                    // edit_ and editBox_ are set by each Edit component, so the last one listed is
                    // the one kept.
                    edit_ = component.window;
                    // The subclass uses id 1 with this as its data, and EditProc removes it at
                    // WM_NCDESTROY.
                    SetWindowSubclass(edit_, &EditProc, 1, reinterpret_cast<DWORD_PTR>(this));
                    editBox_ = std::make_unique<WinEditBox>(edit_);
                }
                break;
            case ComponentKind::SpeedButton:
                // The button is owner-drawn, so DrawButton paints it when WM_DRAWITEM arrives.
                component.window =
                    CreateWindowExW(0, L"BUTTON", ToWide(c.caption).c_str(), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0,
                                    0, 0, parent, nullptr, instance, nullptr);
                if (component.window != nullptr)
                    SetWindowSubclass(component.window, &ButtonProc, 1, reinterpret_cast<DWORD_PTR>(this));
                break;
            case ComponentKind::FlashControl:
            case ComponentKind::WebBrowser: {
                // A layout pass first gives the parent panel its real size, so the control is
                // created over the parent's actual client area.
                Relayout();
                RECT bounds{};
                GetClientRect(parent, &bounds);
                if (c.kind == ComponentKind::FlashControl) {
                    // FSCommand notifications are passed on through Dispatch only while events_ is
                    // set.
                    flash_ = std::make_unique<WinFlashControl>(
                        parent, bounds, [this](const Text& command, const Text& args) {
                            if (events_ != nullptr)
                                Dispatch(app_, [&] { events_->ShockwaveFlash1FSCommand(command, args); });
                        });
                    component.hosted = flash_.get();
                } else {
                    browser_ = std::make_unique<WinWebBrowser>(parent, bounds);
                    component.hosted = browser_.get();
                    // Created last, it lies on top.
                    browser_->BringToFront();
                }
                break;
            }
        }
        // Hosted controls get no window handle and no windows_ entry. Every other component must
        // have a window, or the last system error is thrown.
        if (c.kind != ComponentKind::FlashControl && c.kind != ComponentKind::WebBrowser) {
            if (component.window == nullptr) ThrowLastError(std::string("cannot create ") + c.name);
            if (c.kind != ComponentKind::Panel)
                SendMessageW(component.window, WM_SETFONT, reinterpret_cast<WPARAM>(Font(c.font)), FALSE);
            windows_[c.name] = component.window;
        }
        components_.push_back(component);
    }
    // Parts dereferences all three, so a layout without any one of them is rejected here.
    if (!flash_ || !browser_ || !editBox_) throw Error("the player window's layout lacks a control");
    // The layout must contain a component named Panel_Map, or at throws.
    panelMap_ = std::make_unique<WinFocusable>(windows_.at("Panel_Map"));
    Relayout();
}

// The form framework's alignment: top, then left, then right (listed left to right, so placed from the
// right edge in reverse), then the client components share what is left.
void WinPlayerWindow::Relayout() {
    // Containers are processed in order: the top window first, then each panel in list order.
    // Because parents come before children, a panel is already sized when its own children are
    // placed.
    std::vector<std::string> parents{""};
    for (const Component& c : components_)
        if (c.layout->kind == ComponentKind::Panel) parents.push_back(c.layout->name);
    for (const std::string& parentName : parents) {
        HWND parent = parentName.empty() ? window_ : windows_.at(parentName);
        RECT area{};
        GetClientRect(parent, &area);
        const auto* info =
            parentName.empty() ? nullptr : reinterpret_cast<PanelInfo*>(GetWindowLongPtrW(parent, GWLP_USERDATA));
        if (info != nullptr && info->bevel) InflateRect(&area, -1, -1);
        std::vector<const Component*> children;
        for (const Component& c : components_)
            if ((c.layout->parent == nullptr ? std::string() : std::string(c.layout->parent)) == parentName)
                children.push_back(&c);
        // Hosted controls get their bounds through SetBounds. The edit box is centred vertically,
        // and negative sizes are clamped to zero.
        const auto place = [](const Component& c, RECT r) {
            if (c.hosted != nullptr) {
                c.hosted->SetBounds(r);
                return;
            }
            if (c.layout->kind == ComponentKind::Edit) {
                const int height = std::min<int>(kEditHeight, r.bottom - r.top);
                r.top += (r.bottom - r.top - height) / 2;
                r.bottom = r.top + height;
            }
            MoveWindow(c.window, r.left, r.top, std::max<int>(0, r.right - r.left), std::max<int>(0, r.bottom - r.top),
                       TRUE);
        };
        // Top components stack downward. Heights 30 and 20 from top 0 give 0..30 and 30..50, which
        // leaves area.top at 50.
        for (const Component* c : children)
            if (c->layout->align == Align::Top) {
                place(*c, RECT{area.left, area.top, area.right, area.top + c->layout->height});
                area.top += c->layout->height;
            }
        for (const Component* c : children)
            if (c->layout->align == Align::Left) {
                place(*c, RECT{area.left, area.top, area.left + c->layout->width, area.bottom});
                area.left += c->layout->width;
            }
        // Right components are placed in reverse order, so the first one listed ends up leftmost.
        // With A (40 wide) then B (60 wide) and a right edge of 500, B takes 440..500 and A takes
        // 400..440.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if ((*it)->layout->align == Align::Right) {
                place(**it, RECT{area.right - (*it)->layout->width, area.top, area.right, area.bottom});
                area.right -= (*it)->layout->width;
            }
        // Clamping keeps the client rectangle from being inverted when the docked components
        // overflow the area.
        if (area.right < area.left) area.right = area.left;
        if (area.bottom < area.top) area.bottom = area.top;
        // Every Client component gets the same remaining rectangle, so such components overlap.
        for (const Component* c : children)
            if (c->layout->align == Align::Client) place(*c, area);
    }
}

// Valid only after construction succeeded, since every pointer is dereferenced.
PlayerWindowParts WinPlayerWindow::Parts() {
    return PlayerWindowParts{*this,   skinTexts_, *timerAppInitialize_, *timerInitialize_, *panelMap_, *editBox_,
                             *flash_, *browser_,  *openDialog_,         *messages_};
}

void WinPlayerWindow::Show() { ShowWindow(window_, SW_SHOW); }

void WinPlayerWindow::SetWindowState(WindowState state) {
    switch (state) {
        case WindowState::Normal:
            ShowWindow(window_, SW_RESTORE);
            break;
        case WindowState::Minimized:
            ShowWindow(window_, SW_MINIMIZE);
            break;
        case WindowState::Maximized:
            ShowWindow(window_, SW_MAXIMIZE);
            break;
    }
}

// Returns the outer window rectangle in screen coordinates, as position plus size.
WindowBounds WinPlayerWindow::Bounds() const {
    RECT r{};
    GetWindowRect(window_, &r);
    return WindowBounds{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void WinPlayerWindow::DragAcceptFiles(bool accept) { ::DragAcceptFiles(window_, accept ? TRUE : FALSE); }

// The form framework's own handling of WM_DROPFILES does nothing with the files.
void WinPlayerWindow::InheritedDropFiles(IDropHandle&) {}

// Calls the handler on events_ through Dispatch, or does nothing while no events object is set.
void WinPlayerWindow::Raise(void (IPlayerWindowEvents::*handler)()) {
    if (events_ == nullptr) return;
    Dispatch(app_, [this, handler] { (events_->*handler)(); });
}

// The face colour is chosen in the order pressed, hot, normal. An unskinned button uses the system
// face colour unless it is hot or pressed. Picture and caption are centred as one block: a
// 100-wide button with 40-wide text and a picture (16 + 1 gap) starts at left + 21. A pressed
// button shifts its content one pixel right and down.
void WinPlayerWindow::DrawButton(const DRAWITEMSTRUCT& item) {
    const auto found = std::find_if(components_.begin(), components_.end(),
                                    [&](const Component& c) { return c.window == item.hwndItem; });
    if (found == components_.end()) return;
    const ComponentLayout& c = *found->layout;
    const FrameSkin& skin = PlayerFrameSkin();
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool hot = item.hwndItem == hotButton_;
    const std::uint32_t face = pressed ? skin.buttonPressed : hot ? skin.buttonHot : skin.buttonFace;
    HBRUSH faceBrush = CreateSolidBrush(c.skinned || hot || pressed ? ToColorRef(face) : GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &r, faceBrush);
    DeleteObject(faceBrush);
    HBRUSH edgeBrush = CreateSolidBrush(ToColorRef(skin.buttonEdge));
    FrameRect(dc, &r, edgeBrush);
    DeleteObject(edgeBrush);

    const std::wstring caption = c.caption != nullptr ? ToWide(c.caption) : std::wstring();
    // The button's own font, set through WM_SETFONT, is used for measuring and drawing, and the
    // old font is restored afterwards.
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
    SIZE textSize{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &textSize);
    const SkinPicture* picture = c.picture != nullptr ? FindSkinPicture(c.picture) : nullptr;
    const int pictureWidth = picture != nullptr ? 16 + 1 : 0;
    int x = r.left + (r.right - r.left - pictureWidth - textSize.cx) / 2;
    if (pressed) ++x;
    if (picture != nullptr) DrawPicture(dc, *picture, x, r.top + (r.bottom - r.top - 16) / 2 + (pressed ? 1 : 0));
    SetBkMode(dc, TRANSPARENT);
    // Skin-font buttons use the skin's text colour; the others use the colour from the layout.
    SetTextColor(dc, c.font.skinFont ? ToColorRef(skin.buttonText) : ToColorRef(c.font.color));
    TextOutW(dc, x + pictureWidth, r.top + (r.bottom - r.top - textSize.cy) / 2 + (pressed ? 1 : 0), caption.c_str(),
             static_cast<int>(caption.size()));
    SelectObject(dc, oldFont);
}

// Messages that arrive before WM_NCCREATE, and any after the destructor zeroes the user data, find
// no instance and go to DefWindowProcW.
LRESULT CALLBACK WinPlayerWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* self = static_cast<WinPlayerWindow*>(create->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<WinPlayerWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    return self->Handle(message, wParam, lParam);
}

LRESULT WinPlayerWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    // The skinned frame gets the first chance at every message. If it handles one, its result is
    // returned as is.
    if (LRESULT result = 0; frame_ && frame_->Handle(message, wParam, lParam, result)) return result;
    switch (message) {
        case WM_SIZE:
            // A WM_SIZE that arrives before any components exist skips the layout pass.
            if (!components_.empty()) Relayout();
            break;
        case WM_ERASEBKGND:
            // The class has no background brush, so erasing is reported as done without drawing
            // anything.
            return 1;
        case WM_TIMER:
            if (timerAppInitialize_ && wParam == timerAppInitialize_->Id())
                timerAppInitialize_->Fire();
            else if (timerInitialize_ && wParam == timerInitialize_->Id())
                timerInitialize_->Fire();
            return 0;
        case WM_DROPFILES: {
            WinDropHandle drop(reinterpret_cast<HDROP>(wParam));
            if (events_ != nullptr) Dispatch(app_, [&] { events_->WMDropFiles(drop); });
            // The drop is always finished, even when no handler ran or a handler did not finish
            // it.
            if (!drop.Finished()) drop.Finish();
            return 0;
        }
        case WM_ACTIVATE: {
            const LRESULT result = DefWindowProcW(window_, message, wParam, lParam);
            // Events are raised only when the window is activated and not minimized, in which case
            // HIWORD(wParam) is zero. DefWindowProcW runs first.
            if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
                Raise(&IPlayerWindowEvents::FormActivate);
                Raise(&IPlayerWindowEvents::bsBusinessSkinForm1Activate);
            }
            return result;
        }
        case WM_SHOWWINDOW:
            // FormShow is raised only on the first show.
            if (wParam && !shown_) {
                shown_ = true;
                if (!app_.MainFormOnTaskBar()) app_.ShowTaskbarButton();
                Raise(&IPlayerWindowEvents::FormShow);
            }
            break;
        case WM_CLOSE:
            // The window is destroyed after FormClose whatever the handler does, and
            // DefWindowProcW is not called.
            Raise(&IPlayerWindowEvents::FormClose);
            DestroyWindow(window_);
            return 0;
        case WM_DESTROY:
            // The controls go with their panel's window.
            if (flash_) flash_->Destroy();
            if (browser_) browser_->Destroy();
            // Ends the message loop, so destroying this window ends the program's loop.
            PostQuitMessage(0);
            return 0;
        case WM_COMMAND:
            // Click notifications reach this window directly or through PanelProc's forwarding.
            // The handler is found by matching the sender's HWND to a component.
            if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
                for (const Component& c : components_)
                    if (c.window == reinterpret_cast<HWND>(lParam) && c.layout->onClick != nullptr) {
                        Raise(c.layout->onClick);
                        return 0;
                    }
            }
            break;
        case WM_DRAWITEM:
            DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            for (const Component& c : components_)
                if (c.window == reinterpret_cast<HWND>(lParam)) {
                    // Statics and edits get the layout's text colour on white. The brush belongs
                    // to the window and is deleted in the destructor.
                    SetTextColor(dc, ToColorRef(c.layout->font.color));
                    SetBkColor(dc, RGB(255, 255, 255));
                    return reinterpret_cast<LRESULT>(whiteBrush_);
                }
            break;
        }
        case WM_SYSCOMMAND:
            // Minimising the window minimises the application's window, which has the taskbar button; the
            // window is hidden until the application's window is restored.
            if ((wParam & 0xFFF0) == SC_MINIMIZE && !app_.MainFormOnTaskBar() && app_.Handle() != 0) {
                ShowWindow(reinterpret_cast<HWND>(app_.Handle()), SW_MINIMIZE);
                ShowWindow(window_, SW_HIDE);
                return 0;
            }
            break;
        case WM_GETMINMAXINFO: {
            // Maximising fills the work area, not the whole screen.
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            RECT work{};
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
            info->ptMaxPosition = POINT{work.left, work.top};
            info->ptMaxSize = POINT{work.right - work.left, work.bottom - work.top};
            return 0;
        }
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// The panel's user data holds its PanelInfo from WM_NCCREATE to WM_NCDESTROY.
LRESULT CALLBACK WinPlayerWindow::PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE:
            SetWindowLongPtrW(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
            break;
        case WM_NCDESTROY:
            delete reinterpret_cast<PanelInfo*>(GetWindowLongPtrW(window, GWLP_USERDATA));
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            break;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            const auto* info = reinterpret_cast<PanelInfo*>(GetWindowLongPtrW(window, GWLP_USERDATA));
            RECT r{};
            GetClientRect(window, &r);
            HBRUSH brush = CreateSolidBrush(info != nullptr ? info->background : GetSysColor(COLOR_BTNFACE));
            FillRect(dc, &r, brush);
            DeleteObject(brush);
            if (info != nullptr && info->bevel) DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT | BF_SOFT);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_COMMAND:
        case WM_DRAWITEM:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
            // Control notifications are sent on to the top-level window, so buttons and edits get
            // the same handling however deeply they are nested in panels.
            return SendMessageW(GetAncestor(window, GA_ROOT), message, wParam, lParam);
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The handler can change key through a reference. Setting it to 0 swallows the key press, and any
// other value is passed to the edit box in place of the original. A negative GetKeyState value
// means the key is held down.
LRESULT CALLBACK WinPlayerWindow::EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR data) {
    auto* self = reinterpret_cast<WinPlayerWindow*>(data);
    if (message == WM_KEYDOWN && self->events_ != nullptr) {
        std::uint16_t key = static_cast<std::uint16_t>(wParam);
        const ShiftState shift{
            .shift = GetKeyState(VK_SHIFT) < 0, .ctrl = GetKeyState(VK_CONTROL) < 0, .alt = GetKeyState(VK_MENU) < 0};
        Dispatch(self->app_, [&] { self->events_->editURLKeyDown(key, shift); });
        // A handler that clears the key takes it from the edit box.
        if (key == 0) return 0;
        wParam = key;
    }
    // A single-line edit box beeps at Enter.
    if (message == WM_CHAR && (wParam == L'\r' || wParam == L'\n')) return 0;
    // The subclass is removed when the window is destroyed, then default processing finishes.
    if (message == WM_NCDESTROY) RemoveWindowSubclass(window, &EditProc, 1);
    return DefSubclassProc(window, message, wParam, lParam);
}

// On the first mouse move over a button, that button becomes hotButton_, and TrackMouseEvent asks
// for WM_MOUSELEAVE. Both the new and the previous hot button are repainted so DrawButton shows
// the change.
LRESULT CALLBACK WinPlayerWindow::ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                             DWORD_PTR data) {
    auto* self = reinterpret_cast<WinPlayerWindow*>(data);
    switch (message) {
        case WM_SETCURSOR:
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        case WM_MOUSEMOVE:
            if (self->hotButton_ != window) {
                HWND previous = self->hotButton_;
                self->hotButton_ = window;
                TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window, 0};
                TrackMouseEvent(&track);
                InvalidateRect(window, nullptr, FALSE);
                if (previous != nullptr) InvalidateRect(previous, nullptr, FALSE);
            }
            break;
        case WM_MOUSELEAVE:
            // Leaving clears the hot state only if this button still holds it. The button is
            // repainted either way.
            if (self->hotButton_ == window) self->hotButton_ = nullptr;
            InvalidateRect(window, nullptr, FALSE);
            break;
        case WM_NCDESTROY:
            // A destroyed button is cleared from hotButton_ so that field never refers to a dead
            // window.
            if (self->hotButton_ == window) self->hotButton_ = nullptr;
            RemoveWindowSubclass(window, &ButtonProc, 1);
            break;
        default:
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace orlune
