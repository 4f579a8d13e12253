// The road-view window: the automation sequence, its centring and its failures.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/bridge/road_view.h"
#include "tests/bridge/bridge_fixture.h"

namespace orlune::test {
namespace {

// The page every road-view window navigates to; the command's argument text is appended to it
// unchanged, as the Navigate entries below show.
const std::string kPage = "http://maker.test/Local_DaumRoadView.html";

TEST(OpenRoadViewWindow, DrivesTheBrowserInOrderAndReleasesIt) {
    BridgeFixture f;
    // An odd width and height put both centred coordinates exactly on a half, so this case
    // exercises the tie rule in the full sequence.
    f.view->window.bounds = WindowBounds{100, 50, 1017, 601};
    TFormMainTestPeer::OpenRoadViewWindow(*f.form, u"?x=1&y=2");
    const std::vector<std::string> expected = {
        "IE.Create(Internetexplorer.Application)",
        "IE.Put(Width=1000)",
        "IE.Put(Height=500)",
        "IE.Get(Width)",
        "IE.Put(Left=108)",  // 100 + 8.5 rounded to even
        "IE.Get(Height)",
        "IE.Put(Top=100)",  // 50 + 50.5 rounded to even
        "IE.Put(Toolbar=false)",
        "IE.Put(Statusbar=false)",
        "IE.Put(Menubar=false)",
        "IE.Put(Visible=true)",
        "IE.Get(HWND)",
        "Desktop.SetForegroundWindow(28672)",
        "IE.Call(Navigate," + kPage + "?x=1&y=2)",
        "IE.Release",
    };
    // The foreground call uses the handle read by Get(HWND); 28672 is 0x7000, the first window's
    // handle in EveryCommandOpensOneMoreWindow.
    EXPECT_EQ(f.log.calls, expected);
    ASSERT_EQ(f.automation.windows.size(), 1u);
    // The values go out as integers and booleans, not texts.
    const auto& props = f.automation.windows[0].properties;
    // Property values are compared as typed AutoValue alternatives, so the alternative has to
    // match as well as the number.
    EXPECT_EQ(props.at(u"Width"), AutoValue(std::int32_t{1000}));
    EXPECT_EQ(props.at(u"Left"), AutoValue(std::int32_t{108}));
    EXPECT_EQ(props.at(u"Menubar"), AutoValue(false));
}

// Left is the player's left plus half of the player width minus the reported window width, and Top
// works the same way with heights, each rounded half to even. Reported sizes may come back as
// int32, int64 or double.
TEST(OpenRoadViewWindow, CentresWithTheReportedSizeAndHalvesToEven) {
    struct Case {
        WindowBounds player;
        AutoValue reportedWidth;
        AutoValue reportedHeight;
        std::int32_t left;
        std::int32_t top;
    };
    // Worked cases: {-8,-8,1936,1056} gives -8 + 936/2 = 460 and -8 + 556/2 = 270;
    // {10,20,1017,600} with 900×480 reported gives 10 + 117/2 = 68.5 → 68 and 20 + 120/2 = 80. A
    // window wider than the player gets a negative position.
    const Case cases[] = {
        {{0, 0, 1017, 500}, {}, {}, 8, 0},
        {{0, 0, 1019, 501}, {}, {}, 10, 0},  // 9.5 -> 10, 0.5 -> 0
        {{0, 0, 1018, 503}, {}, {}, 9, 2},   // 9, 1.5 -> 2
        {{-8, -8, 1936, 1056}, {}, {}, 460, 270},
        {{0, 0, 800, 400}, {}, {}, -100, -50},
        {{0, 0, 799, 399}, {}, {}, -100, -50},  // -100.5 -> -100, -50.5 -> -50
        {{0, 0, 797, 397}, {}, {}, -102, -52},  // -101.5 -> -102, -51.5 -> -52
        {{10, 20, 1017, 600}, std::int32_t{900}, std::int32_t{480}, 68, 80},
        {{0, 0, 1017, 600}, std::int64_t{1001}, 499.0, 8, 50},  // 8, 50.5 -> 50
        {{0, 0, 1000, 600}, 999.0, 500.0, 0, 50},               // 0.5 -> 0
    };
    for (const auto& c : cases) {
        BridgeFixture f;
        f.view->window.bounds = c.player;
        // An empty AutoValue (index 0) sets no reported size, so the fake answers Get with the
        // size that was put, 1000×500, as the 1017-wide case giving 8 shows.
        if (c.reportedWidth.index() != 0) f.automation.reported[u"Width"] = c.reportedWidth;
        if (c.reportedHeight.index() != 0) f.automation.reported[u"Height"] = c.reportedHeight;
        // This goes through the movie-command path rather than the peer, so it checks the centring
        // of windows opened by navigate_To_URL.
        f.Event(u"navigate_To_URL");
        SCOPED_TRACE(testing::Message() << c.player.left << "," << c.player.top << " " << c.player.width << "x"
                                        << c.player.height);
        ASSERT_EQ(f.automation.windows.size(), 1u);
        EXPECT_EQ(f.automation.windows[0].properties.at(u"Left"), AutoValue(c.left));
        EXPECT_EQ(f.automation.windows[0].properties.at(u"Top"), AutoValue(c.top));
    }
}

// Whatever step fails: no error escapes, the object is released, nothing behind the step runs, and the
// window is shown exactly when the failure came after Visible.
TEST(OpenRoadViewWindow, AFailingStepIsSwallowedShowsNoWindowBeforeVisibleAndKeepsItAfter) {
    // failOn names the one automation step the fake makes fail; shown says whether Visible=true
    // had already been put when it failed.
    struct Case {
        const char* failOn;
        bool shown;
    };
    const Case cases[] = {
        {"Put(Width)", false},   {"Put(Height)", false},  {"Get(Width)", false},   {"Put(Left)", false},
        {"Get(Height)", false},  {"Put(Top)", false},     {"Put(Toolbar)", false}, {"Put(Statusbar)", false},
        {"Put(Menubar)", false}, {"Put(Visible)", false}, {"Get(HWND)", true},     {"Call(Navigate)", true},
    };
    for (const auto& c : cases) {
        BridgeFixture f;
        f.automation.failOn = c.failOn;
        f.Event(u"navigate_To_URL", u"?a");
        SCOPED_TRACE(c.failOn);
        EXPECT_TRUE(f.app.exceptions.empty());
        ASSERT_EQ(f.automation.windows.size(), 1u);
        EXPECT_TRUE(f.automation.windows[0].released);
        EXPECT_EQ(f.automation.Shown(0), c.shown);
        ASSERT_GE(f.log.calls.size(), 3u);
        EXPECT_EQ(f.log.calls[f.log.calls.size() - 2], "IE.Release");  // then the module launcher's Base read
        std::string operation = c.failOn;
        operation.pop_back();  // log entries of writes go on with "=value)"
        // Dropping the ')' leaves a prefix such as "Put(Width" or "Get(HWND" that matches the
        // failing step's log entry, which must be the entry just before Release.
        EXPECT_EQ(f.log.calls[f.log.calls.size() - 3].rfind("IE." + operation, 0), 0u)
            << "nothing runs behind the failing step";
    }
}

TEST(OpenRoadViewWindow, ValuesTheWindowCannotUseAreFailuresBeforeItIsShown) {
    // The window cannot centre with any of these reported widths: no value, a text, a boolean,
    // NaN, infinity, or numbers far outside the int32 range. Each one must stop the sequence
    // before Left is put, leaving the window hidden but released.
    const AutoValue widths[] = {AutoValue{},
                                AutoValue(Text(u"1000")),
                                AutoValue(true),
                                AutoValue(std::numeric_limits<double>::quiet_NaN()),
                                AutoValue(std::numeric_limits<double>::infinity()),
                                AutoValue(-1e300),
                                AutoValue(std::int64_t{-10'000'000'000})};
    for (const auto& width : widths) {
        BridgeFixture f;
        f.automation.reported[u"Width"] = width;
        f.Event(u"navigate_To_URL");
        EXPECT_TRUE(f.app.exceptions.empty());
        ASSERT_EQ(f.automation.windows.size(), 1u);
        EXPECT_FALSE(f.automation.Shown(0));
        EXPECT_EQ(f.automation.windows[0].properties.count(u"Left"), 0u);
        EXPECT_TRUE(f.automation.windows[0].released);
    }
}

TEST(OpenRoadViewWindow, WithoutTheAutomationClassNothingHappens) {
    BridgeFixture f;
    f.automation.failCreate = true;
    f.Event(u"navigate_To_URL", u"?a");
    // Creation failed, so the log holds only the attempt and the module launcher's Base read: no
    // Release because there is no object, and no foreground change.
    EXPECT_EQ(f.log.calls, (std::vector<std::string>{"IE.Create(Internetexplorer.Application)", "Flash.GetBase"}));
    EXPECT_TRUE(f.desktop.foreground.empty());
    EXPECT_TRUE(f.app.exceptions.empty());
}

TEST(OpenRoadViewWindow, EveryCommandOpensOneMoreWindow) {
    BridgeFixture f;
    f.Event(u"navigate_To_URL", u"?1");
    f.Event(u"navigate_To_URL", u"?2");
    ASSERT_EQ(f.automation.windows.size(), 2u);
    EXPECT_EQ(f.automation.windows[0].calls, std::vector<std::string>{"Navigate(" + kPage + "?1)"});
    EXPECT_EQ(f.automation.windows[1].calls, std::vector<std::string>{"Navigate(" + kPage + "?2)"});
    // Each command creates its own object, and the two windows' handles, 0x7000 and 0x7001, are
    // brought to the foreground in order.
    EXPECT_EQ(f.desktop.foreground, (std::vector<std::int64_t>{0x7000, 0x7001}));
}

TEST(RoundHalfToEven, TiesGoToTheEvenNeighbourAndOthersToTheNearest) {
    // 0x1p52 + 1 is already an exactly representable integer and must come back unchanged;
    // 4503599627370495.5 is 2^52 − 0.5, a true tie whose even neighbour is 2^52 =
    // 4503599627370496. -0.5 goes to -0, which EXPECT_EQ treats as equal to 0.
    const std::pair<double, double> cases[] = {
        {8.5, 8},
        {9.5, 10},
        {-8.5, -8},
        {-9.5, -10},
        {0.5, 0},
        {-0.5, -0},
        {1.5, 2},
        {8.4999, 8},
        {8.5001, 9},
        {-2.6, -3},
        {3.0, 3},
        {0x1p52 + 1, 0x1p52 + 1},
        {4503599627370495.5, 4503599627370496},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(RoundHalfToEven(value), expected) << value;
}

}  // namespace
}  // namespace orlune::test
