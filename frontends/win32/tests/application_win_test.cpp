/*
 * Checks WinApplication's message loop. Posted functions run only when messages are processed, in
 * the order they were posted, and one that throws is reported while the others still run. A quit
 * message ends processing, so later posts never run. Run returns at once when there is no main
 * window, and the title reaches the application window's caption.
 */
#include "frontends/win32/win_api.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "frontends/win32/application_win.h"
#include "frontends/win32/desktop_win.h"

namespace orlune {
namespace {

TEST(WinApplication, PostedFunctionsRunWhenMessagesAreProcessed) {
    WinApplication app;
    app.Initialize();
    EXPECT_NE(app.Handle(), 0u);
    std::vector<int> ran;
    app.Post([&] { ran.push_back(1); });
    app.Post([&] {
        ran.push_back(2);
        // This function is posted while the queue is being processed. It runs after 3 within the
        // same ProcessMessages call, as the expected 1, 2, 3, 4 shows.
        app.Post([&] { ran.push_back(4); });
    });
    app.Post([&] { throw std::runtime_error("reported, not propagated"); });
    app.Post([&] { ran.push_back(3); });
    EXPECT_TRUE(ran.empty()) << "not before the current event returns";
    app.ProcessMessages();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(app.Terminated());
}

TEST(WinApplication, AQuitMessageTerminatesAndLaterPostsDoNotRun) {
    WinApplication app;
    app.Initialize();
    bool ran = false;
    // PostQuitMessage puts WM_QUIT on this thread's queue, and ProcessMessages treats it as
    // termination.
    PostQuitMessage(0);
    app.ProcessMessages();
    EXPECT_TRUE(app.Terminated());
    app.Post([&] { ran = true; });
    app.ProcessMessages();
    EXPECT_FALSE(ran);
}

TEST(WinApplication, RunReturnsAtOnceWithoutAMainWindow) {
    WinApplication app;
    app.Initialize();
    app.Run();
    app.SetTitle(u"Orlune/Pro SWF Player");
    EXPECT_EQ(app.Title(), u"Orlune/Pro SWF Player");
    wchar_t caption[64] = {};
    // Handle() is the application's own window, and SetTitle writes its caption.
    GetWindowTextW(reinterpret_cast<HWND>(app.Handle()), caption, 64);
    EXPECT_STREQ(caption, L"Orlune/Pro SWF Player");
    EXPECT_FALSE(WinDesktop().SetForegroundWindow(0)) << "no window";
}

}  // namespace
}  // namespace orlune
