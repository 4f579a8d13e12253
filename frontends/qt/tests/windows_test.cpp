// The player and splash windows realise their layouts and forward their events to the core.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "frontends/qt/browser/web_browser_qt.h"
#include "frontends/qt/services/desktop_qt.h"
#include "frontends/qt/text_qt.h"
#include "frontends/qt/windows/application_qt.h"
#include "frontends/qt/windows/message_box_qt.h"
#include "frontends/qt/windows/player_window_qt.h"
#include "frontends/qt/windows/skin_frame_qt.h"
#include "frontends/qt/windows/splash_window_qt.h"

namespace orlune::qt {
namespace {

// Records each forwarded event by name in calls, in the order it arrives, so a test can compare
// the whole sequence; dropped collects the paths of a file drop.
struct RecordingEvents : IPlayerWindowEvents {
    std::vector<std::string> calls;
    std::vector<Text> dropped;
    // When set, editURLKeyDown zeroes the key, which the window must then treat as swallowed.
    bool clearKey = false;

    void FormShow() override { calls.push_back("FormShow"); }
    void FormActivate() override { calls.push_back("FormActivate"); }
    void bsBusinessSkinForm1Activate() override { calls.push_back("bsBusinessSkinForm1Activate"); }
    void FormClose() override { calls.push_back("FormClose"); }
    void Btn_RunClick() override { calls.push_back("Btn_RunClick"); }
    void Btn_OpenClick() override { calls.push_back("Btn_OpenClick"); }
    void bt_FlashOCXClick() override { calls.push_back("bt_FlashOCXClick"); }
    // The key arrives by reference so the handler can change it. The record holds the code and
    // each modifier pressed.
    void editURLKeyDown(std::uint16_t& key, ShiftState shift) override {
        calls.push_back("editURLKeyDown(" + std::to_string(key) + (shift.shift ? ",shift" : "") +
                        (shift.ctrl ? ",ctrl" : "") + ")");
        if (clearKey) key = 0;
    }
    void WMDropFiles(IDropHandle& drop) override {
        calls.push_back("WMDropFiles");
        // Asks for each path with a length one unit beyond its reported length.
        for (std::uint32_t i = 0; i < drop.FileCount(); ++i)
            dropped.push_back(drop.QueryPath(i, drop.PathLength(i) + 1));
        // The handler leaves Finish to the window on this path.
    }
    void ShockwaveFlash1FSCommand(const Text& command, const Text& args) override {
        calls.push_back("FSCommand(" + ToUtf8(command) + "," + ToUtf8(args) + ")");
    }
};

// Builds a window whose Flash control factory keeps the FSCommand handler it receives. Tests can
// then call that handler as the movie would.
class PlayerWindowTest : public testing::Test {
protected:
    PlayerWindowTest()
        : window(app, desktop, [this](QWidget* parent, FSCommandHandler handler) {
              fsCommand = handler;
              return CreatePlaceholderFlashControl(parent, handler);
          }) {
        // Binding the recorder in the constructor lets it receive FormShow and every later event
        // of the test.
        window.Bind(&events);
    }
    // Unbinding first keeps events raised while the window is torn down from reaching the
    // recorder.
    ~PlayerWindowTest() override { window.Bind(nullptr); }

    template <typename T>
    T* Find(const char* name) {
        // Looks a component up by object name. The cast gives nullptr when the component is absent
        // or of another type.
        return qobject_cast<T*>(window.Component(name));
    }

    // Declaration order matters: the window is built after the application, desktop and recorder
    // it uses, and destroyed before them.
    QtApplication app;
    QtDesktop desktop;
    FSCommandHandler fsCommand;
    RecordingEvents events;
    QtPlayerWindow window;
};

TEST_F(PlayerWindowTest, RealisesTheLayoutWithoutTheWindowsRegistrationButton) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Orlune/Professional :: SWF Player"));
    // The design client size inside the skinned frame: a border of 4 around, a caption bar of 26.
    EXPECT_EQ(window.size(), QSize(1008 + 8, 578 + 26 + 8));
    // Building the window does not show it.
    EXPECT_FALSE(window.isVisible());
    // The registration button of the Windows layout is left out, so asking for it yields nullptr.
    EXPECT_EQ(window.Component("bt_FlashOCX"), nullptr);
    ASSERT_NE(Find<QLabel>("StaticText_URL"), nullptr);
    EXPECT_EQ(Find<QLabel>("StaticText_URL")->text(), QStringLiteral("URL or DIR"));
    EXPECT_EQ(Find<QToolButton>("Btn_Run")->text(), QStringLiteral("이동"));
    EXPECT_EQ(Find<QToolButton>("Btn_Open")->text(), QStringLiteral("열기"));
    EXPECT_FALSE(Find<QToolButton>("Btn_Run")->icon().isNull());

    window.resize(900, 500);
    window.show();
    QCoreApplication::processEvents();
    const QRect top = window.Component("Panel_TopMenu")->geometry();
    // At 900 by 500, the top menu sits below the 4-pixel border and the 26-pixel caption, and
    // spans 900 − 8 = 892 wide.
    EXPECT_EQ(top, QRect(4, 4 + 26, 892, 26));
    // The map panel takes what is left: 500 − 8 for the border − 26 for the caption − 26 for the
    // menu = 440 high.
    EXPECT_EQ(window.Component("Panel_Map")->geometry(), QRect(4, 4 + 26 + 26, 892, 500 - 8 - 26 - 26));
    // Left to right: the label, the address bar, Go, Open at the right edge.
    const QRect label = window.Component("StaticText_URL")->geometry();
    const QRect edit = window.Component("editURL")->geometry();
    const QRect run = window.Component("Btn_Run")->geometry();
    const QRect open = window.Component("Btn_Open")->geometry();
    // Positions are relative to the URL panel, so the Open button must end exactly at the panel's
    // inner width.
    const int inner = window.Component("Panel_URL")->width();
    EXPECT_EQ(label.left(), 0);
    EXPECT_EQ(label.width(), 78);
    EXPECT_EQ(edit.left(), 78);
    EXPECT_EQ(edit.right() + 1, run.left());
    EXPECT_EQ(run.width(), 50);
    EXPECT_EQ(run.right() + 1, open.left());
    EXPECT_EQ(open.width(), 50);
    EXPECT_EQ(open.right() + 1, inner);
    // Both views fill the map panel; the browser, created last, lies on top.
    const QWidget* map = window.Component("Panel_Map");
    EXPECT_EQ(window.Component("ShockwaveFlash1")->geometry(), map->rect());
    EXPECT_EQ(window.Component("WebBrowser1")->geometry(), map->rect());
    EXPECT_EQ(map->children().indexOf(window.Component("WebBrowser1")), map->children().size() - 1);
    // Showing the window raised FormShow before any other event.
    EXPECT_EQ(events.calls.front(), "FormShow");
}

TEST_F(PlayerWindowTest, ForwardsButtonsKeysAndMovieCommands) {
    window.show();
    QCoreApplication::processEvents();
    // Clearing after the show leaves only the events this test causes.
    events.calls.clear();
    Find<QToolButton>("Btn_Run")->click();
    Find<QToolButton>("Btn_Open")->click();
    QLineEdit* edit = Find<QLineEdit>("editURL");
    // Return with Shift and Ctrl must reach the handler as code 13 with both modifiers.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier | Qt::ControlModifier);
    QCoreApplication::sendEvent(edit, &enter);
    // From here on, the handler zeroes every key, so the letter a must not be typed into the edit
    // box.
    events.clearKey = true;
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(edit, &letter);
    // Calling the captured handler acts as the movie sending an FSCommand.
    fsCommand(u"onApplicationInitialize", u"");
    EXPECT_EQ(events.calls, (std::vector<std::string>{"Btn_RunClick", "Btn_OpenClick", "editURLKeyDown(13,shift,ctrl)",
                                                      "editURLKeyDown(65)", "FSCommand(onApplicationInitialize,)"}));
    EXPECT_EQ(edit->text(), QString());  // the cleared key did not reach the edit box
}

// Drops must be switched on first. The window then hands the dropped URLs to WMDropFiles in their
// order.
TEST_F(PlayerWindowTest, DropsGiveTheFilesInOrderAndAreFinished) {
    window.DragAcceptFiles(true);
    EXPECT_TRUE(window.acceptDrops());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/maps/a.swf")),
                  QUrl::fromLocalFile(QStringLiteral("/maps/b c.txt")), QUrl(QStringLiteral("http://server/c.swf"))});
    QDragEnterEvent enter(QPoint(10, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
    // A non-local URL arrives as its full text, and the blank in b c.txt is kept.
    EXPECT_EQ(events.dropped, (std::vector<Text>{u"/maps/a.swf", u"/maps/b c.txt", u"http://server/c.swf"}));
    // The window accepts the drop itself, since the handler leaves Finish to it.
    EXPECT_TRUE(drop.isAccepted());
}

// Closing the shown window raises FormClose as its last event and marks the application
// terminated.
TEST_F(PlayerWindowTest, ClosingRaisesFormCloseAndEndsTheProgram) {
    window.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(app.Terminated());
    window.close();
    EXPECT_EQ(events.calls.back(), "FormClose");
    EXPECT_TRUE(app.Terminated());
}

// Bounds report the outer frame size. The handle is registered with the desktop, so
// SetForegroundWindow finds it, while an unregistered number is refused.
TEST_F(PlayerWindowTest, BoundsAndTheRegisteredHandle) {
    window.move(40, 30);
    window.show();
    QCoreApplication::processEvents();
    const WindowBounds bounds = window.Bounds();
    EXPECT_EQ(bounds.width, window.frameGeometry().width());
    EXPECT_EQ(bounds.height, window.frameGeometry().height());
    EXPECT_NE(window.Handle(), 0u);
    EXPECT_TRUE(desktop.SetForegroundWindow(static_cast<std::int64_t>(window.Handle())));
    EXPECT_FALSE(desktop.SetForegroundWindow(12345));
}

// The window has no system frame. Its SkinnedFrame places the caption bar inside the 4-pixel
// border, 26 pixels high.
TEST_F(PlayerWindowTest, DrawsItsOwnFrameWithTheCaptionAndTwoButtons) {
    window.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    ASSERT_NE(window.Frame(), nullptr);
    SkinCaptionBar* caption = window.Frame()->CaptionBar();
    EXPECT_EQ(caption->objectName(), QStringLiteral("bsBusinessSkinForm1"));
    EXPECT_EQ(caption->geometry(), QRect(4, 4, window.width() - 8, 26));
    QStringList buttons;
    for (const QToolButton* button : caption->findChildren<QToolButton*>()) {
        buttons << button->objectName();
        EXPECT_TRUE(button->toolTip().isEmpty());  // no hint texts on the caption buttons
    }
    // Exactly two caption buttons appear, minimise and then maximise.
    EXPECT_EQ(buttons, (QStringList{"CaptionMinimize", "CaptionMaximize"}));
    // The caption shows the window's title.
    const QImage picture = caption->grab().toImage();
    // The pixel at (12, 13) inside the bar must differ from the one at (2, 2); the painted title
    // is what makes them differ.
    EXPECT_NE(picture.pixelColor(12, 13), picture.pixelColor(2, 2));
}

TEST_F(PlayerWindowTest, SystemMenuOffersWhatTheWindowStateAllows) {
    // The system menu reads its entry texts from the skin texts set here.
    ISkinTexts& texts = window.Parts().skinTexts;
    texts.Set(SkinText::MenuMinimize, u"최소화");
    texts.Set(SkinText::MenuMaximize, u"최대화");
    texts.Set(SkinText::MenuClose, u"닫기");
    texts.Set(SkinText::MenuRestore, u"이전 크기로 복원");
    SkinnedFrame* frame = window.Frame();
    ASSERT_NE(frame, nullptr);
    // Lists the menu's entries, with separators as -. A fresh menu is built for each call and
    // deleted through the unique_ptr.
    const auto items = [&] {
        std::unique_ptr<QMenu> menu(frame->MakeSystemMenu(nullptr));
        QStringList names;
        for (const QAction* action : menu->actions()) names << (action->isSeparator() ? "-" : action->text());
        return names;
    };
    window.showNormal();
    QCoreApplication::processEvents();
    // In the normal state, the menu has no restore entry.
    EXPECT_EQ(items(), (QStringList{"최소화", "최대화", "-", "닫기"}));
    window.showMaximized();
    QCoreApplication::processEvents();
    // Maximised, restore comes first and maximise is gone.
    EXPECT_EQ(items(), (QStringList{"이전 크기로 복원", "최소화", "-", "닫기"}));
    // Maximised, the frame has no border: the caption bar lies at the window's edge.
    EXPECT_EQ(frame->CaptionBar()->geometry().topLeft(), QPoint(0, 0));
}

// An edge of the frame within the distance, 5 here, of a work-area edge, on either side of it,
// moves onto that edge. For example, the frame at x 1197 ends at 1197 + 400 = 1597, which is 3
// short of 1600, so x becomes 1200.
TEST(SkinFrame, SnapsEdgesWithinTheDistanceToTheWorkArea) {
    const QRect area(0, 0, 1600, 1000);
    struct Case {
        QRect frame;
        QPoint expected;
    };
    const Case cases[] = {
        {{5, 100, 400, 300}, {0, 100}},        // 5 pixels off the left edge: snaps
        {{6, 100, 400, 300}, {6, 100}},        // 6: stays
        {{-4, -3, 400, 300}, {0, 0}},          // a little outside: snaps back onto the corner
        {{1197, 697, 400, 300}, {1200, 700}},  // right and bottom edges, 3 pixels off
        {{1206, 500, 400, 300}, {1206, 500}},  // 6 pixels past the right edge: stays
        {{300, 995, 400, 300}, {300, 995}},    // far from every edge of its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.x() << "," << c.frame.y());
        EXPECT_EQ(SnapToArea(c.frame, area, 5), c.expected);
    }
}

// The message box is modal, so the checks run from a zero-delay single-shot timer. It fires inside
// the dialog's event loop and then ends the dialog with a click or with Escape.
TEST(SkinnedMessageBox, ShowsTheCaptionOfItsKindAndTheLocalisedButtons) {
    QtSkinTexts texts;
    const std::pair<SkinText, const char16_t*> localised[] = {
        {SkinText::MsgBtnYes, u"예"},
        {SkinText::MsgBtnNo, u"아니오"},
        {SkinText::MsgBtnOk, u"확인"},
        {SkinText::MsgBtnCancel, u"취소"},
        {SkinText::CaptionWarning, u"알림"},
        {SkinText::CaptionError, u"오류"},
        {SkinText::CaptionInformation, u"정보"},
        {SkinText::CaptionConfirmation, u"확인"},
    };
    for (const auto& [role, text] : localised) texts.Set(role, text);
    struct Case {
        MessageKind kind;
        MessageButtons buttons;
        QString caption;
        QStringList texts;
        int click;  // the button clicked; -1: Escape
        MessageResult result;
    };
    // Escape answers Ok for an Ok box and No for a Yes/No box.
    const Case cases[] = {
        {MessageKind::Warning, MessageButtons::Ok, "알림", {"확인"}, 0, MessageResult::Ok},
        {MessageKind::Error, MessageButtons::Ok, "오류", {"확인"}, -1, MessageResult::Ok},
        {MessageKind::Information, MessageButtons::Ok, "정보", {"확인"}, 0, MessageResult::Ok},
        {MessageKind::Confirmation, MessageButtons::YesNo, "확인", {"예", "아니오"}, 0, MessageResult::Yes},
        {MessageKind::Confirmation, MessageButtons::YesNo, "확인", {"예", "아니오"}, 1, MessageResult::No},
        {MessageKind::Warning, MessageButtons::YesNo, "알림", {"예", "아니오"}, -1, MessageResult::No},
    };
    QtMessageBox box(nullptr, texts);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString() + " " + std::to_string(c.click));
        QString caption;
        QStringList shown;
        int fontPixels = 0;
        bool frameless = false;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            caption = dialog->windowTitle();
            frameless = dialog->windowFlags().testFlag(Qt::FramelessWindowHint);
            QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
            for (const QPushButton* button : buttons) shown << button->text();
            // The message label is found by object name, and its font size is given in pixels.
            fontPixels = dialog->findChild<QLabel*>(QStringLiteral("MessageText"))->font().pixelSize();
            if (c.click < 0) {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(dialog, &escape);
            } else {
                buttons.at(c.click)->click();
            }
        });
        // Show returns only after the timer's callback has clicked or pressed Escape.
        EXPECT_EQ(box.Show(c.kind, c.buttons, u"메시지"), c.result);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(shown, c.texts);
        EXPECT_EQ(fontPixels, 13);
        EXPECT_TRUE(frameless);
    }
}

// Records the clicked components, in order.
struct RecordingSplashEvents : ISplashEvents {
    std::vector<SplashComponent> clicks;
    void Click(SplashComponent component) override { clicks.push_back(component); }
};

// The splash is 615 by 409, stays on top and has no frame. Pixels of the key colour 220, 220, 220
// are left out of its mask.
TEST(SplashWindow, DrawsTheCardWithTheKeyColourLeftOut) {
    QtApplication app;
    QtSplashWindow splash(app);
    EXPECT_EQ(splash.size(), QSize(615, 409));
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    const QImage image = splash.Composite();
    const QRgb key = qRgb(220, 220, 220);
    // The corners lie on the key colour and are not part of the window; the card's middle is.
    EXPECT_EQ(image.pixel(612, 2), key);
    EXPECT_FALSE(splash.mask().contains(QPoint(612, 2)));
    EXPECT_NE(image.pixel(540, 300), key);
    EXPECT_TRUE(splash.mask().contains(QPoint(540, 300)));

    splash.SetLabel(SplashLabel::Version, u"version 1.0.0.0");
    const QImage labelled = splash.Composite();
    int changed = 0;
    // Setting the version label must change at least one pixel in the rectangle from (64, 154) to
    // (272, 172).
    for (int y = 154; y < 173; ++y)
        for (int x = 64; x < 273; ++x) changed += labelled.pixel(x, y) != image.pixel(x, y);
    EXPECT_GT(changed, 0);

    splash.SetAlphaBlendValue(128);
    EXPECT_DOUBLE_EQ(splash.Opacity(), 1.0);  // no effect before alpha blending is on
    // Turning blending on applies the stored value: 128 / 255 is about 0.502.
    splash.SetAlphaBlend(true);
    EXPECT_NEAR(splash.Opacity(), 128 / 255.0, 0.01);
}

// Where components overlap, the topmost one is reported; (610, 405) hits none of the others and
// falls to Panel1.
TEST(SplashWindow, ReportsTheTopmostComponentUnderAClick) {
    QtApplication app;
    QtSplashWindow splash(app);
    const std::pair<QPoint, SplashComponent> cases[] = {
        {{300, 350}, SplashComponent::Label62},  {{90, 115}, SplashComponent::Image2},
        {{100, 280}, SplashComponent::Image3},   {{200, 110}, SplashComponent::Label1},
        {{100, 210}, SplashComponent::Label_IP}, {{400, 60}, SplashComponent::Image_Map2},
        {{610, 405}, SplashComponent::Panel1},
    };
    for (const auto& [point, component] : cases)
        EXPECT_EQ(splash.ComponentAt(point), component) << point.x() << "," << point.y();

    RecordingSplashEvents events;
    splash.Bind(&events);
    // A left press reports the component under it to the bound events.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(300, 350), QPointF(300, 350), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&splash, &press);
    EXPECT_EQ(events.clicks, std::vector<SplashComponent>{SplashComponent::Label62});
    // events is declared after splash and so is destroyed first, which is why it is unbound here.
    splash.Bind(nullptr);
}

// BrowserUrlFor maps an empty text to about:blank and a folder, with or without a slash, to a file
// URL ending in one. A file path becomes its file URL, and a full URL is kept with its query and
// fragment.
TEST(WebBrowser, AddressesForTexts) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile page(folder.filePath(QStringLiteral("page one.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    // Only the file's existence matters, so it stays empty, and the blank in its name must
    // survive.
    page.close();
    const std::pair<QString, QUrl> cases[] = {
        {QString(), QUrl(QStringLiteral("about:blank"))},
        {QStringLiteral("about:blank"), QUrl(QStringLiteral("about:blank"))},
        {folder.path(), QUrl::fromLocalFile(folder.path() + QStringLiteral("/"))},
        {folder.path() + QStringLiteral("/"), QUrl::fromLocalFile(folder.path() + QStringLiteral("/"))},
        {page.fileName(), QUrl::fromLocalFile(page.fileName())},
        {QStringLiteral("http://server/dir/page.html?q=1#top"),
         QUrl(QStringLiteral("http://server/dir/page.html?q=1#top"))},
    };
    for (const auto& [text, url] : cases) EXPECT_EQ(BrowserUrlFor(text), url) << text.toStdString();
}

}  // namespace
}  // namespace orlune::qt
