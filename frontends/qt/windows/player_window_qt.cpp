/*
 * Builds the player window as a QWidget from the static layout tables and passes its Qt events to
 * a bound IPlayerWindowEvents. The constructor styles the window, adds the skinned frame and
 * builds each component into an AlignLayout. It then sizes and centres the window, registers it
 * with the desktop and makes it the application's main window. Parts hands the core the views over
 * these widgets. Events go through Raise or Dispatch on the application and are dropped while no
 * events object is bound, so Bind may come after construction.
 */
#include "frontends/qt/windows/player_window_qt.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include "core/platform/event_dispatch.h"
#include "core/player/layout.h"
#include "core/player/skin.h"
#include "frontends/qt/services/desktop_qt.h"
#include "frontends/qt/text_qt.h"
#include "frontends/qt/windows/align_layout.h"
#include "frontends/qt/windows/application_qt.h"
#include "frontends/qt/windows/artwork_qt.h"
#include "frontends/qt/windows/fonts_qt.h"
#include "frontends/qt/windows/keys_qt.h"
#include "frontends/qt/windows/skin_frame_qt.h"

namespace orlune::qt {
namespace {

// None, and any value the switch does not list, leaves the widget where it is placed.
Alignment ToAlignment(Align align) {
    switch (align) {
        case Align::Top:
            return Alignment::Top;
        case Align::Left:
            return Alignment::Left;
        case Align::Right:
            return Alignment::Right;
        case Align::Client:
            return Alignment::Client;
        case Align::None:
            break;
    }
    return Alignment::None;
}

// Splits 0xRRGGBB into its channels; bits above 24 are ignored. For example, 0x00FF8000 gives
// (255, 128, 0).
QColor ToColor(std::uint32_t rgb) { return QColor::fromRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

void ApplyFont(QWidget& widget, const FontSpec& font) {
    // A skin font leaves both the font and the palette as inherited. Otherwise a positive height
    // sets the font, and the colour goes to the plain, button and input text roles.
    if (font.pixelHeight > 0 && !font.skinFont)
        widget.setFont(LayoutFont(ToQString(font.name), font.pixelHeight, font.bold));
    if (!font.skinFont) {
        QPalette palette = widget.palette();
        palette.setColor(QPalette::WindowText, ToColor(font.color));
        palette.setColor(QPalette::ButtonText, ToColor(font.color));
        palette.setColor(QPalette::Text, ToColor(font.color));
        widget.setPalette(palette);
    }
}

void ApplyBackground(QWidget& widget, std::uint32_t colour) {
    // kNoColor keeps the inherited background. Any other colour fills the window and base roles,
    // and autoFill makes the widget paint it.
    if (colour == kNoColor) return;
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, ToColor(colour));
    palette.setColor(QPalette::Base, ToColor(colour));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

QString SkinStyleSheet() {
    QFile file(QStringLiteral(":/orlune/skin.qss"));
    // A missing resource gives an empty sheet, which leaves the default style in place.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

}  // namespace

QtPlayerWindow::QtPlayerWindow(QtApplication& app, QtDesktop& desktop, const FlashControlFactory& makeFlash)
    : QWidget(nullptr, Qt::Window), app_(app), desktop_(desktop), timerAppInitialize_(app), timerInitialize_(app) {
    // This runs before any font is built, so the fonts below already see the substitutes.
    InstallFontSubstitutes();
    const PlayerLayout& layout = PlayerWindowLayout();
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(ToQString(layout.caption));
    setFont(LayoutFont(ToQString(layout.font.name), layout.font.pixelHeight, layout.font.bold));
    setStyleSheet(SkinStyleSheet());
    // The frame must exist before BuildLayout, which takes its border width and caption bar.
    frame_ = new SkinnedFrame(*this, skinTexts_);
    BuildLayout(makeFlash);

    // Created hidden with the design client size inside the skinned frame, centred on the screen.
    const FrameSkin& skin = PlayerFrameSkin();
    // Client size plus the caption and a border on each side. For example, a 600 x 400 client with
    // caption 24 and border 3 gives 606 x 430.
    resize(layout.clientWidth + 2 * skin.borderWidth, layout.clientHeight + skin.captionHeight + 2 * skin.borderWidth);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    // The native handle becomes the key under which the desktop finds this window.
    handle_ = static_cast<WindowHandle>(winId());
    // The callback brings the window forward, restoring it if minimised, and reports whether it
    // ended up visible.
    desktop_.Register(static_cast<std::int64_t>(handle_), [this] {
        if (isMinimized()) showNormal();
        raise();
        activateWindow();
        return isVisible();
    });
    openDialog_ = std::make_unique<QtFileOpenDialog>(this);
    messages_ = std::make_unique<QtMessageBox>(this, skinTexts_);
    // This is the last step, so the taskbar title is applied to a fully built window.
    app_.SetMainWindow(this);
}

QtPlayerWindow::~QtPlayerWindow() {
    // events_ is cleared first, so nothing raised during teardown reaches the events object.
    events_ = nullptr;
    desktop_.Unregister(static_cast<std::int64_t>(handle_));
    if (edit_ != nullptr) edit_->removeEventFilter(this);
    // The application forgets the window only if it still points at this one.
    if (app_.MainWindow() == this) app_.SetMainWindow(nullptr);
}

void QtPlayerWindow::BuildLayout(const FlashControlFactory& makeFlash) {
    // One AlignLayout per container, keyed by the parent's name; the empty name stands for the
    // window itself.
    std::map<std::string, AlignLayout*> layouts;
    const auto layoutOf = [&](QWidget* container, const std::string& name) {
        auto& layout = layouts[name];
        if (layout == nullptr) layout = new AlignLayout(container);
        return layout;
    };
    // The skinned frame's caption bar above everything, inside the border.
    AlignLayout* root = layoutOf(this, std::string());
    const int border = frame_->BorderWidth();
    root->setContentsMargins(border, border, border, border);
    // The caption bar is the root's first top-aligned entry, so it takes the top strip before any
    // component.
    root->AddAligned(frame_->CaptionBar(), Alignment::Top, PlayerFrameSkin().captionHeight);

    // Components are taken in table order, and a parent must appear before its children:
    // components_.at throws std::out_of_range for a name not yet built.
    for (const ComponentLayout& c : PlayerWindowLayout().components) {
        if (c.windowsOnly) continue;  // the Windows Flash runtime's own controls
        const std::string parentName = c.parent == nullptr ? std::string() : std::string(c.parent);
        QWidget* parent = parentName.empty() ? this : components_.at(parentName);
        QWidget* widget = nullptr;
        switch (c.kind) {
            case ComponentKind::Panel: {
                auto* panel = new QFrame(parent);
                panel->setProperty("bevel", c.bevel);
                // Of all the panels, only Panel_Map takes keyboard focus.
                panel->setFocusPolicy(c.name == std::string("Panel_Map") ? Qt::StrongFocus : Qt::NoFocus);
                widget = panel;
                break;
            }
            case ComponentKind::StaticText: {
                auto* label = new QLabel(ToQString(c.caption), parent);
                label->setAlignment((c.textAlign == TextAlign::Center  ? Qt::AlignHCenter
                                     : c.textAlign == TextAlign::Right ? Qt::AlignRight
                                                                       : Qt::AlignLeft) |
                                    Qt::AlignVCenter);
                widget = label;
                break;
            }
            case ComponentKind::Edit: {
                edit_ = new QLineEdit(parent);
                edit_->setAcceptDrops(false);
                edit_->setLayoutDirection(Qt::LeftToRight);
                // The window watches this edit box's key presses in eventFilter.
                edit_->installEventFilter(this);
                editBox_ = std::make_unique<QtEditBox>(*edit_);
                widget = edit_;
                break;
            }
            case ComponentKind::SpeedButton: {
                auto* button = new QToolButton(parent);
                button->setText(ToQString(c.caption));
                button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
                // A null picture means no icon; an unknown name gives a null image and so an empty
                // icon.
                if (c.picture != nullptr)
                    button->setIcon(QIcon(QPixmap::fromImage(ButtonPictureImage(QLatin1String(c.picture)))));
                button->setIconSize(QSize(16, 16));
                button->setAutoRaise(false);
                button->setProperty("skinned", c.skinned);
                // onClick is a member pointer of IPlayerWindowEvents, and every click raises it
                // through Raise.
                if (const auto handler = c.onClick; handler != nullptr)
                    connect(button, &QToolButton::clicked, this, [this, handler] { Raise(handler); });
                widget = button;
                break;
            }
            case ComponentKind::FlashControl: {
                // The command runs synchronously under Dispatch. The inner lambda captures command
                // and args by reference, so they are valid only during this call.
                FlashParts flash = makeFlash(parent, [this](const Text& command, const Text& args) {
                    if (events_ != nullptr) Dispatch(app_, [&] { events_->ShockwaveFlash1FSCommand(command, args); });
                });
                flash_ = flash.control;
                widget = flash.widget;
                // With drops off, files dragged over the movie go to the window's drop handlers.
                widget->setAcceptDrops(false);
                break;
            }
            case ComponentKind::WebBrowser: {
                browser_ = new QtWebBrowser(parent);
                browser_->setAcceptDrops(false);
                widget = browser_;
                break;
            }
        }
        widget->setObjectName(QString::fromLatin1(c.name));
        // Panels, Flash and the browser keep the policy they already have. Other kinds get tab
        // focus from tabStop, and an edit without tabStop still takes focus on click.
        if (c.kind != ComponentKind::FlashControl && c.kind != ComponentKind::WebBrowser &&
            c.kind != ComponentKind::Panel)
            widget->setFocusPolicy(c.tabStop ? Qt::StrongFocus
                                             : (c.kind == ComponentKind::Edit ? Qt::ClickFocus : Qt::NoFocus));
        if (c.handCursor) widget->setCursor(Qt::PointingHandCursor);
        ApplyFont(*widget, c.font);
        ApplyBackground(*widget, c.background);
        // Top-aligned entries pass their height; all other alignments pass their width.
        layoutOf(parent, parentName)
            ->AddAligned(widget, ToAlignment(c.align), c.align == Align::Top ? c.height : c.width);
        widget->raise();  // later components lie on top
        components_[c.name] = widget;
    }
    // The table must contain Panel_Map, or at throws here.
    panelMap_ = std::make_unique<QtFocusable>(*components_.at("Panel_Map"));
}

QWidget* QtPlayerWindow::Component(const std::string& name) const {
    const auto found = components_.find(name);
    // An unknown name gives nullptr.
    return found == components_.end() ? nullptr : found->second;
}

PlayerWindowParts QtPlayerWindow::Parts() {
    // Dereferences the edit box, Flash control and browser, so the layout must have made one of
    // each.
    return PlayerWindowParts{*this,     skinTexts_, timerAppInitialize_, timerInitialize_, *panelMap_,
                             *editBox_, *flash_,    *browser_,           *openDialog_,     *messages_};
}

void QtPlayerWindow::Bind(IPlayerWindowEvents* events) { events_ = events; }

void QtPlayerWindow::Show() { show(); }

void QtPlayerWindow::SetWindowState(WindowState state) {
    switch (state) {
        case WindowState::Normal:
            showNormal();
            break;
        case WindowState::Minimized:
            showMinimized();
            break;
        case WindowState::Maximized:
            // The skinned frame fills the work area where no window manager does it.
            showMaximized();
            break;
    }
}

WindowBounds QtPlayerWindow::Bounds() const {
    // frameGeometry includes the window manager's frame around the widget.
    const QRect frame = frameGeometry();
    return WindowBounds{frame.x(), frame.y(), frame.width(), frame.height()};
}

WindowHandle QtPlayerWindow::Handle() const { return handle_; }

void QtPlayerWindow::DragAcceptFiles(bool accept) { setAcceptDrops(accept); }

void QtPlayerWindow::InheritedDropFiles(IDropHandle&) {}

void QtPlayerWindow::SetFocus() {
    activateWindow();
    // If activation does not take, raising the window at least brings it forward.
    if (!isActiveWindow()) raise();
}

bool QtPlayerWindow::Focused() const { return hasFocus(); }

bool QtPlayerWindow::Visible() const { return isVisible(); }

void QtPlayerWindow::Raise(void (IPlayerWindowEvents::*handler)()) {
    if (events_ == nullptr) return;
    Dispatch(app_, [this, handler] { (events_->*handler)(); });
}

bool QtPlayerWindow::event(QEvent* event) {
    // The base class handles the event first; on activation both activate handlers then follow, in
    // this order.
    const bool result = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate) {
        Raise(&IPlayerWindowEvents::FormActivate);
        Raise(&IPlayerWindowEvents::bsBusinessSkinForm1Activate);
    }
    return result;
}

void QtPlayerWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system; only shows the program asks for raise
    // FormShow.
    if (!event->spontaneous()) Raise(&IPlayerWindowEvents::FormShow);
}

void QtPlayerWindow::closeEvent(QCloseEvent* event) {
    // FormClose runs before the close is accepted. The close is never refused here, and the
    // application's loop then ends.
    Raise(&IPlayerWindowEvents::FormClose);
    event->accept();
    app_.Terminate();
}

void QtPlayerWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void QtPlayerWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void QtPlayerWindow::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasUrls()) return;
    event->acceptProposedAction();
    // The drop handle lives on the stack. If the handler did not finish it, it is finished here
    // before it goes out of scope.
    QtDropHandle drop(event->mimeData()->urls());
    if (events_ != nullptr) Dispatch(app_, [&] { events_->WMDropFiles(drop); });
    if (!drop.Finished()) drop.Finish();
}

bool QtPlayerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress && events_ != nullptr) {
        auto* key = static_cast<QKeyEvent*>(event);
        std::uint16_t code = VirtualKeyFor(key->key());
        // code is captured by reference, so the handler may set it to 0. pressed keeps the
        // original value to tell a cleared key from one that never had a code.
        const std::uint16_t pressed = code;
        const ShiftState shift = ShiftStateFor(key->modifiers());
        Dispatch(app_, [&] { events_->editURLKeyDown(code, shift); });
        // A handler that clears the key takes it from the edit box.
        if (pressed != 0 && code == 0) return true;
    }
    // Every other event, and every key the handler did not clear, goes on to the base filter.
    return QWidget::eventFilter(watched, event);
}

}  // namespace orlune::qt
