// The FSCommand dispatcher: the command set, the map state and what each command sends or starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bridge/call_function.h"
#include "tests/bridge/bridge_fixture.h"

namespace orlune::test {
namespace {

// The four initialization requests as the fake flash control logs them, in sending order.
const std::vector<std::string> kInitializationCalls = {
    "Flash.CallFunction(<invoke name=\"SetLocalSystem\"><arguments><string></string><string></string>"
    "</arguments></invoke>)",
    "Flash.CallFunction(<invoke name=\"SetLocalSystem\"><arguments><string></string></arguments></invoke>)",
    "Flash.CallFunction(<invoke name=\"SetLocalSystem\"><arguments></arguments></invoke>)",
    "Flash.CallFunction(<invoke name=\"SetFileLoadMode\"><arguments><string>LOCAL</string></arguments>"
    "</invoke>)",
};

// The argument is ignored; exact log equality shows that the only call after the four requests is
// the Base read, and nothing is started.
TEST(FSCommand, ApplicationInitializeSendsTheFourRequestsInOrderThenOnlyReadsBase) {
    BridgeFixture f;
    f.Event(u"onApplicationInitialize", u"ignored");
    std::vector<std::string> expected = kInitializationCalls;
    expected.push_back("Flash.GetBase");
    EXPECT_EQ(f.log.calls, expected);
    EXPECT_TRUE(f.shell.starts.empty());
    EXPECT_TRUE(f.app.exceptions.empty());
}

TEST(FSCommand, LocalFileLoadModeSendsTheFileLoadModeRequestAlone) {
    BridgeFixture f;
    f.Event(u"onLOCAL_FileLoadMode");
    // Filtered to CallFunction entries, so the Base read that every event makes does not count.
    EXPECT_EQ(f.Calls("Flash.CallFunction"), std::vector<std::string>{kInitializationCalls[3]});
}

// Only the exact names act; every event still reaches the module launcher, which reads Base.
TEST(FSCommand, NamesMatchExactlyAndEveryEventReadsBase) {
    // requests counts the movie requests each name sends; names that differ from the two
    // initializing commands by case or spaces send none.
    struct Case {
        const char16_t* command;
        std::size_t requests;
    };
    const Case cases[] = {
        {u"onApplicationInitialize", 4},
        {u"OnApplicationInitialize", 0},
        {u"onApplicationInitialize ", 0},
        {u" onApplicationInitialize", 0},
        {u"onapplicationinitialize", 0},
        {u"onLOCAL_FileLoadMode", 1},
        {u"onLocal_FileLoadMode", 0},
        {u"CallMapMBRXY", 0},
        {u"onMapLoad", 0},
        {u"OnMapMoveEnd", 0},
        {u"onMapMoveEnd", 0},
        {u"", 0},
        {u"somethingElse", 0},
    };
    for (const auto& c : cases) {
        BridgeFixture f;
        // The rectangle-shaped argument would change MapMBR if any of these names were a rectangle
        // command; MaxY staying 0 shows that none is.
        f.Event(c.command, u"1,2:3,4");
        SCOPED_TRACE(ToUtf8(c.command));
        EXPECT_EQ(f.view->flash.requests.size(), c.requests);
        EXPECT_EQ(f.view->flash.baseReads, 1);
        EXPECT_TRUE(f.shell.starts.empty());
        EXPECT_TRUE(f.automation.windows.empty());
        EXPECT_EQ(f.form->MapMBR().MaxY, 0.0);
    }
}

struct MapCase {
    const char16_t* args;
    double x;
    double y;
};

// Each run first stores 9,9, so a 9 in the result means the value was left alone. Without a comma
// nothing changes; with one, both halves are converted and any half that fails becomes 0, as with
// "1,2,3", whose rest "2,3" is not a number with a '.' separator.
TEST(FSCommand, MapCentreCutsAtTheFirstCommaAndKeepsTheOtherFields) {
    const MapCase cases[] = {
        {u"127.5,37.25", 127.5, 37.25},
        {u" 127.5 , 37.25 ", 127.5, 37.25},
        {u",37.25", 0, 37.25},
        {u"127.5,", 127.5, 0},
        {u",", 0, 0},
        {u"127.5", 9, 9},
        {u"", 9, 9},
        {u"a,b", 0, 0},
        {u"1,2,3", 1, 0},  // the rest "2,3" is converted whole
        {u"-1e2,+2.5E-1", -100, 0.25},
    };
    for (const auto& c : cases) {
        BridgeFixture f;
        f.Event(u"CallMapCenterlatlong", u"9,9");
        f.Event(u"CallMapCenterlatlong", c.args);
        SCOPED_TRACE(ToUtf8(c.args));
        const TMapPoint& centre = f.form->MapCenter();
        EXPECT_EQ(centre.X, c.x);
        EXPECT_EQ(centre.Y, c.y);
        // Never written by any command.
        EXPECT_EQ(centre.Z, 0.0);
        EXPECT_EQ(centre.Zoom, 0);
        EXPECT_EQ(centre.MapAngle, 0.0);
        EXPECT_TRUE(f.view->flash.requests.empty());
    }
}

// The text is read as x1,y1:x2,y2 and each axis is then ordered, so 3,4:1,2 stores the same
// rectangle as 1,2:3,4. Text with no colon leaves the 9s in place. Tracing "1,2:7": x1 is 1, y1 2,
// x2 0 and y2 7, giving MinX 0, MaxX 1, MinY 2, MaxY 7.
TEST(FSCommand, MapRectangleIsCutFromTheLeftAndNormalised) {
    struct Case {
        const char16_t* args;
        double minX, minY, maxX, maxY;
    };
    const Case cases[] = {
        {u"1,2:3,4", 1, 2, 3, 4},
        {u"3,4:1,2", 1, 2, 3, 4},
        {u"1,4:3,2", 1, 2, 3, 4},
        {u" 1 , 2 : 3 , 4 ", 1, 2, 3, 4},
        {u"1,2:3,4,5", 1, 2, 3, 5},
        {u"a,b:c,d", 0, 0, 0, 0},
        {u"1,2,3,4", 9, 9, 9, 9},
        {u"", 9, 9, 9, 9},
        // The first comma lies behind ":": x1 takes "5:3" (no number), and the rest "4" holds no ":".
        {u"5:3,4", 0, 0, 0, 4},
        // No comma behind ":": x2 is 0 and y2 is the whole rest.
        {u"1,2:7", 0, 2, 1, 7},
        {u":", 0, 0, 0, 0},
        {u"-1.5,-2:1.5,2", -1.5, -2, 1.5, 2},
    };
    for (const auto& c : cases) {
        BridgeFixture f;
        f.Event(u"CallMapMBRlatlong", u"9,9:9,9");
        f.Event(u"CallMapMBRlatlong", c.args);
        SCOPED_TRACE(ToUtf8(c.args));
        const TMapRectMBR& r = f.form->MapMBR();
        EXPECT_EQ(r.MinX, c.minX);
        EXPECT_EQ(r.MinY, c.minY);
        EXPECT_EQ(r.MaxX, c.maxX);
        EXPECT_EQ(r.MaxY, c.maxY);
        EXPECT_EQ(r.Zoom, 0);
        EXPECT_TRUE(f.view->flash.requests.empty());
    }
}

// With ',' as separator, "127.5,37.25" splits into "127.5" and "37.25", neither a number in that
// format, so both are 0; "1,2,5" splits into 1 and "2,5", which is 2.5.
TEST(FSCommand, NumbersFollowTheRegionalDecimalSeparator) {
    // The comma always cuts first; only the centre's second number may keep one.
    struct Case {
        char16_t separator;
        const char16_t* args;
        double x;
        double y;
    };
    const Case cases[] = {
        {u'.', u"127.5,37.25", 127.5, 37.25},
        {u',', u"127.5,37.25", 0, 0},
        {u',', u"1,2,5", 1, 2.5},
        {u'.', u"1,2,5", 1, 0},
    };
    for (const auto& c : cases) {
        BridgeFixture f(c.separator);
        f.Event(u"CallMapCenterlatlong", c.args);
        EXPECT_EQ(f.form->MapCenter().X, c.x) << ToUtf8(c.args);
        EXPECT_EQ(f.form->MapCenter().Y, c.y) << ToUtf8(c.args);
    }
}

TEST(FSCommand, MapStateChangesAreNotifiedAfterTheyAreStored) {
    BridgeFixture f;
    std::vector<std::pair<double, double>> seen;
    // The callback reads both stores, so each entry shows the state at the moment of notification.
    f.form->SetMapStateChanged([&] { seen.emplace_back(f.form->MapCenter().X, f.form->MapMBR().MaxX); });
    f.Event(u"CallMapCenterlatlong", u"127.5,37.25");
    f.Event(u"CallMapMBRlatlong", u"1,2:3,4");
    f.Event(u"CallMapCenterlatlong", u"no comma");
    f.Event(u"CallMapMBRlatlong", u"no colon");
    f.Event(u"CallMapMBRXY", u"1,2:3,4");
    f.Event(u"OnMapMoveEnd", u"1,2");
    // Only the two stores notify: the first sees MaxX still 0, the second sees 3; a centre without
    // a comma, a rectangle without a colon, CallMapMBRXY and OnMapMoveEnd notify nothing.
    EXPECT_EQ(seen, (std::vector<std::pair<double, double>>{{127.5, 0}, {127.5, 3}}));

    // With no callback the values are still stored.
    f.form->SetMapStateChanged(nullptr);
    f.Event(u"CallMapCenterlatlong", u"1,2");
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(f.form->MapCenter().X, 1.0);
}

TEST(FSCommand, MapStateSurvivesOtherCommandsAndMovieLoads) {
    BridgeFixture f;
    f.Event(u"CallMapCenterlatlong", u"127.5,37.25");
    f.Event(u"CallMapMBRlatlong", u"1,2:3,4");
    // Loading another movie and sending other commands, even with map-shaped arguments, resets
    // neither stored value.
    f.form->OpenSWF(u"http://maker.test/OrlunePro/Other.swf");
    for (const char16_t* command : {u"onApplicationInitialize", u"TraceFinder", u"navigate_To_URL", u"onMapLoad"})
        f.Event(command, u"5,6:7,8");
    EXPECT_EQ(f.form->MapCenter().X, 127.5);
    EXPECT_EQ(f.form->MapCenter().Y, 37.25);
    EXPECT_EQ(f.form->MapMBR().MinX, 1.0);
    EXPECT_EQ(f.form->MapMBR().MaxY, 4.0);
}

TEST(FSCommand, NavigateToUrlOpensTheRoadViewOnThePageAddressPlusTheArgumentText) {
    for (const char16_t* args : {u"", u"?lat=37.25&lng=127.5"}) {
        BridgeFixture f;
        f.Event(u"navigate_To_URL", args);
        ASSERT_EQ(f.automation.windows.size(), 1u);
        // The address sits at the host's root rather than under the Base folder, and the argument
        // is appended as it is, with nothing added when it is empty; no movie request or program
        // start follows.
        EXPECT_EQ(f.automation.windows[0].calls,
                  std::vector<std::string>{"Navigate(http://maker.test/Local_DaumRoadView.html" + ToUtf8(args) + ")"});
        EXPECT_TRUE(f.view->flash.requests.empty());
        EXPECT_TRUE(f.shell.starts.empty());
    }
}

TEST(FSCommand, AFailingBaseReadComesAfterTheCommandsOwnEffectAndReachesTheEventDispatch) {
    BridgeFixture f;
    f.view->flash.failGetBase = true;
    // Each event first has its own effect, four requests and a centre Y of 2, and then the failing
    // Base read throws into the event dispatch, which reports it once per event, three in all;
    // TraceFinder therefore starts nothing.
    f.Event(u"onApplicationInitialize");
    f.Event(u"CallMapCenterlatlong", u"1,2");
    f.Event(u"TraceFinder");
    EXPECT_EQ(f.view->flash.requests.size(), 4u);
    EXPECT_EQ(f.form->MapCenter().Y, 2.0);
    EXPECT_TRUE(f.shell.starts.empty());
    EXPECT_EQ(f.app.exceptions, (std::vector<Text>(3, u"Base cannot be read")));
}

}  // namespace
}  // namespace orlune::test
