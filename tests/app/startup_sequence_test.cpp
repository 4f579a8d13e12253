// The program entry: start-up order, the guarded block and its failures, and the splash's lifetime.
#include <gtest/gtest.h>

#include "core/app/OrluneMapSystem.h"
#include "core/splash/USplash.h"
#include "tests/fakes/fake_player_view.h"
#include "tests/fakes/fake_splash.h"

namespace orlune::test {
namespace {

// Stands in for the front end: as the IFormFactory it builds fake windows, every step it sees is
// appended to log, and failSplash and failEnsure inject a failure at the splash and at the
// Flash-control step.
struct Program : IFormFactory {
    CallLog log;
    FakeClock clock;
    FakeApplication app{&log};
    FakeCommandLine commandLine;
    ServicesBuilder ports;
    SplashViewRecord splashRecord;
    FakePlayerView* view = nullptr;
    bool failSplash = false;
    bool failEnsure = false;
    // Run from the fake application's message loop, so a test can inspect FormMain and FrmSplash
    // while the loop runs.
    std::function<void()> duringLoop;

    std::unique_ptr<IPlayerWindowView> CreatePlayerWindow() override {
        log.Add("Forms.CreatePlayerWindow");
        auto v = std::make_unique<FakePlayerView>(clock, &log);
        view = v.get();
        return v;
    }
    std::unique_ptr<ISplashView> CreateSplash() override {
        log.Add("Forms.CreateSplash");
        if (failSplash) throw Error("no splash");
        return std::make_unique<FakeSplashView>(splashRecord, &clock, &log);
    }
    // The lambda passed last is the Flash-control step; it logs itself so its place in the
    // start-up order can be checked, and it throws when failEnsure is set.
    int Run() {
        ports.app = &app;
        ports.commandLine = &commandLine;
        commandLine.commandLine = u"player.exe";
        app.onRun = [this] {
            if (duringLoop) duringLoop();
        };
        auto services = ports.Build();
        return RunOrluneMapSystem(services, *this, SettingsFor(u"http://maker.test"), [this] {
            log.Add("EnsureFlashControl");
            if (failEnsure) throw Error("cannot write Flash64.ocx");
        });
    }
};

TEST(StartupSequence, RunsTheStepsInOrderAndTheLoopLast) {
    Program p;
    bool splashDuringLoop = false;
    bool windowShownBeforeTimers = true;
    p.duringLoop = [&] {
        // Sampled once the loop has begun: both the splash and the player window must still be
        // alive then.
        splashDuringLoop = FrmSplash != nullptr && FormMain != nullptr;
        windowShownBeforeTimers = p.view->window.shown;
    };
    EXPECT_EQ(p.Run(), 0);
    EXPECT_TRUE(splashDuringLoop);
    const std::vector<std::string> expected = {"EnsureFlashControl",
                                               "App.Initialize",
                                               "App.Title(Orlune/Pro SWF Player)",
                                               "Forms.CreatePlayerWindow",
                                               "TimerAppInitialize.Enable",
                                               "Window.DragAcceptFiles(true)",
                                               "Browser.Silent(true)",
                                               "App.MainFormOnTaskBar(false)",
                                               "App.ShowMainForm(false)",
                                               "Forms.CreateSplash",
                                               "Splash.Show",
                                               "Splash.Repaint",
                                               "Splash.AlphaBlend(true)",
                                               "Timer1.Enable",
                                               "Timer2.Enable",
                                               "App.Run"};
    // Only the listed entries are kept, so other logged calls may interleave freely; the check is
    // on their relative order.
    std::vector<std::string> seen;
    for (const auto& c : p.log.calls)
        if (std::find(expected.begin(), expected.end(), c) != expected.end()) seen.push_back(c);
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(windowShownBeforeTimers);  // shown only by the first timer step
    // Both globals are cleared again once Run returns.
    EXPECT_EQ(FormMain, nullptr);
    EXPECT_EQ(FrmSplash, nullptr);
}

TEST(StartupSequence, AFailureAfterTheWindowExistsSkipsTheRestButStillRunsTheLoop) {
    Program p;
    p.failSplash = true;
    bool ranWithWindow = false;
    p.duringLoop = [&] { ranWithWindow = FormMain != nullptr && FrmSplash == nullptr; };
    // The splash fails after the player window exists: the remaining steps are skipped, the loop
    // still runs with the window and no splash, and Run returns 1.
    EXPECT_EQ(p.Run(), 1);
    EXPECT_TRUE(ranWithWindow);
    ASSERT_EQ(p.app.exceptions.size(), 1u);
    EXPECT_EQ(p.app.exceptions[0], u"no splash");
    // Reported after the loop ended.
    EXPECT_EQ(p.log.calls.back(), "App.ShowException(no splash)");
}

TEST(StartupSequence, AFailureBeforeTheWindowEndsTheLoopAtOnce) {
    Program p;
    p.failEnsure = true;
    EXPECT_EQ(p.Run(), 1);
    // The Flash-control step fails first, so neither the player window nor the message loop is
    // ever reached; the error is still reported and Run returns 1.
    EXPECT_EQ(std::count(p.log.calls.begin(), p.log.calls.end(), "App.Run"), 0);
    EXPECT_EQ(std::count(p.log.calls.begin(), p.log.calls.end(), "Forms.CreatePlayerWindow"), 0);
    EXPECT_EQ(p.app.exceptions, std::vector<Text>{u"cannot write Flash64.ocx"});
}

TEST(StartupSequence, ClosingThePlayerWindowClosesAFadingSplash) {
    Program p;
    p.duringLoop = [&] {
        p.clock.Advance(1000);  // fading, window shown
        ASSERT_NE(FrmSplash, nullptr);
        // Closing the player window hides the splash at once, but its destruction waits until
        // posted work runs.
        FormMain->FormClose();
        EXPECT_FALSE(p.splashRecord.visible);
        p.app.RunPosted();
        EXPECT_EQ(FrmSplash, nullptr);
        EXPECT_TRUE(p.splashRecord.destroyed);
        FormMain->FormClose();  // nothing left to close
    };
    EXPECT_EQ(p.Run(), 0);
}

}  // namespace
}  // namespace orlune::test
