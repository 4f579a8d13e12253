// Module commands start a new instance of the program on the module movie's address.
#include <gtest/gtest.h>

#include "core/bridge/module_launcher.h"
#include "tests/bridge/bridge_fixture.h"

namespace orlune::test {
namespace {

// The program path the launcher is expected to start; its folder, with the trailing backslash
// kept, is the expected working directory.
const Text kExe = u"C:\\Program Files\\Orlune\\OrluneMapSystem.exe";

// The parameters are the Base text, the module's movie file and ?local=true, wrapped in double
// quotes: edit maps to HydronetEdit.swf, home to HydronetDashboard.swf, and NetworkSpiderPlot adds
// a folder of its own name with a forward slash. Base is read before anything else is logged.
TEST(LaunchModuleMovie, EachModuleCommandStartsTheExecutableOnItsModuleAddress) {
    struct Case {
        const char16_t* command;
        const char16_t* base;
        const char16_t* parameters;
    };
    const Case cases[] = {
        {u"TraceFinder", u"http://maker.test/OrlunePro/",
         u"\"http://maker.test/OrlunePro/TraceFinder.swf?local=true\""},
        {u"Trace_Board_M", u"http://maker.test/m/", u"\"http://maker.test/m/Trace_Board_M.swf?local=true\""},
        {u"NetworkSpiderPlot", u"C:\\Maps\\", u"\"C:\\Maps\\NetworkSpiderPlot/NetworkSpiderPlot.swf?local=true\""},
        {u"edit", u"http://h/", u"\"http://h/HydronetEdit.swf?local=true\""},
        {u"home", u"http://h/", u"\"http://h/HydronetDashboard.swf?local=true\""},
        {u"Hydronet", u"http://h/", u"\"http://h/Hydronet.swf?local=true\""},
        // Joined as they are: no separator is inserted.
        {u"Hydronet", u"http://h/dir", u"\"http://h/dirHydronet.swf?local=true\""},
        {u"Hydronet", u"", u"\"Hydronet.swf?local=true\""},
    };
    for (const auto& c : cases) {
        BridgeFixture f;
        f.view->flash.base = c.base;
        f.Event(c.command);
        SCOPED_TRACE(ToUtf8(c.command));
        ASSERT_EQ(f.shell.starts.size(), 1u);
        const auto& start = f.shell.starts[0];
        // The new instance is started owned by the player window, with the open verb and a normal
        // show command.
        EXPECT_EQ(start.owner, f.view->window.handle);
        EXPECT_EQ(start.verb, u"open");
        EXPECT_EQ(start.file, kExe);
        EXPECT_EQ(start.parameters, c.parameters);
        EXPECT_EQ(start.directory, u"C:\\Program Files\\Orlune\\");
        EXPECT_EQ(start.showCommand, kSwShow);
        EXPECT_EQ(f.log.calls.front(), "Flash.GetBase");
    }
}

TEST(LaunchModuleMovie, OnlyExactModuleNamesStartAnything) {
    for (const char16_t* command : {u"Home", u"HOME", u"home ", u" home", u"Edit", u"tracefinder", u"TraceFinder.swf",
                                    u"onApplicationInitialize", u"navigate_To_URL", u"CallMapMBRlatlong", u""}) {
        BridgeFixture f;
        // Called through the test peer, outside the event dispatch: matching is case-sensitive
        // with no trimming, and any other command still reads Base once.
        TFormMainTestPeer::LaunchModuleMovie(*f.form, command);
        EXPECT_TRUE(f.shell.starts.empty()) << ToUtf8(command);
        EXPECT_EQ(f.view->flash.baseReads, 1) << ToUtf8(command);
    }
}

TEST(LaunchModuleMovie, TwoCommandsStartTwoInstances) {
    BridgeFixture f;
    f.Event(u"TraceFinder");
    f.Event(u"TraceFinder");
    ASSERT_EQ(f.shell.starts.size(), 2u);
    // Nothing tracks a running instance, so repeating a command starts another one with the same
    // parameters.
    EXPECT_EQ(f.shell.starts[0].parameters, f.shell.starts[1].parameters);
}

// Whatever the base holds, the new instance's tokenizer reads exactly one argument: the module address
// (with any double quote written %22).
TEST(LaunchModuleMovie, TheAddressReachesTheNewInstanceAsOneArgument) {
    using namespace std::string_literals;
    // Double quotes and NUL become %22 and %00 so the outer quotes stay the only ones; spaces,
    // tabs, control characters and an existing %22 are kept, and SplitParameters reads the result
    // back as one argument.
    struct Case {
        Text base;
        Text argument;
    };
    const Case cases[] = {
        {u"C:\\My Maps\\"s, u"C:\\My Maps\\Hydronet.swf"s},
        {u"http://h/a b/"s, u"http://h/a b/Hydronet.swf"s},
        {u"http://h/\"x\" \"y/"s, u"http://h/%22x%22 %22y/Hydronet.swf"s},
        {u"\"\" \""s, u"%22%22 %22Hydronet.swf"s},
        {u"http://h/\t\u0001 /"s, u"http://h/\t\u0001 /Hydronet.swf"s},
        {u"http://h/\0zero/"s, u"http://h/%00zero/Hydronet.swf"s},
        {u"http://h/%22/"s, u"http://h/%22/Hydronet.swf"s},
    };
    for (const auto& c : cases) {
        BridgeFixture f;
        f.view->flash.base = c.base;
        f.Event(u"Hydronet");
        ASSERT_EQ(f.shell.starts.size(), 1u);
        const auto arguments = SplitParameters(f.shell.starts[0].parameters);
        EXPECT_EQ(arguments, std::vector<Text>{c.argument + u"?local=true"}) << ToUtf8(c.argument);
    }
}

TEST(LaunchModuleMovie, AFailingBaseReadStartsNothingAndIsReported) {
    for (const char16_t* command : {u"home", u"onMapLoad"}) {
        BridgeFixture f;
        f.view->flash.failGetBase = true;
        // A direct call lets the Error out, while through the event dispatch it is reported; only
        // one report is expected because the direct call is made outside the dispatch.
        EXPECT_THROW(TFormMainTestPeer::LaunchModuleMovie(*f.form, command), Error);
        f.Event(command);
        EXPECT_TRUE(f.shell.starts.empty());
        EXPECT_EQ(f.app.exceptions, std::vector<Text>{u"Base cannot be read"});
    }
}

TEST(LaunchModuleMovie, AStartThatFailsIsNotReported) {
    for (const bool throws : {false, true}) {
        BridgeFixture f;
        // Both a false result and a thrown start are absorbed: neither is reported, and the second
        // event still starts again.
        f.shell.result = false;
        f.shell.throwOnStart = throws;
        f.Event(u"home");
        f.Event(u"home");
        EXPECT_EQ(f.shell.starts.size(), 2u);
        EXPECT_TRUE(f.app.exceptions.empty());
    }
}

}  // namespace
}  // namespace orlune::test
