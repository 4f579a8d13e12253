// The hidden start of a program with its message-serving wait, and the start-up check of the Flash control
// on a machine whose drive C: is a temporary folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/platform/errors.h"
#include "core/provisioning/flash_check.h"
#include "tests/fakes/fake_forms.h"
#include "tests/fakes/fake_player_view.h"
#include "tests/provisioning/machine.h"

namespace orlune {
namespace {

using namespace test;

// Wires the fake Machine into a ServicesBuilder, together with a fake application and a command
// line whose module file name is kExePath. Each case builds a fresh Rig, so no state carries over
// between cases.
struct Rig {
    Machine machine;
    FakeApplication app;
    FakeCommandLine commandLine;
    ServicesBuilder ports;
    Rig() {
        machine.Attach(ports);
        ports.app = &app;
        ports.commandLine = &commandLine;
        commandLine.moduleFileName = kExePath;
    }
    // Builds Services from the current ports, which hold pointers. Fields set on the fakes after
    // construction are therefore seen by the code under test.
    Services services() { return ports.Build(); }
};

TEST(RunHiddenAndWait, ServesMessagesUntilTheProgramEndsAndClosesItsHandle) {
    struct Case {
        const char* name;
        bool canStart;
        bool withHandle;
        int runningPolls;
        std::optional<std::uint32_t> exitCode;
        int terminateAtPass;  // 0: never
        bool result;
        int passes;  // ProcessMessages calls
        bool closed;
    };
    // The result follows whether the start happened, not the exit code: exit 5 and an unreadable
    // code still give true. runningPolls 3 gives four passes, the last one finding the program
    // ended. Without a handle there is one pass and nothing to close. When terminated is set
    // during pass 2, the wait stops after that pass although the program would run on, and the
    // handle is still closed. A start that fails gives false, with no pass and no close.
    const Case cases[] = {
        {"cannot start", false, true, 0, 0, 0, false, 0, false},
        {"ends at once", true, true, 0, 0, 0, true, 1, true},
        {"runs three passes, fails", true, true, 3, 5, 0, true, 4, true},
        {"exit code unreadable", true, true, 0, std::nullopt, 0, true, 1, true},
        {"no handle returned", true, false, 5, 0, 0, true, 1, false},
        {"terminating", true, true, 1000, 0, 2, true, 2, true},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.machine.processes.canStart = c.canStart;
        rig.machine.processes.withHandle = c.withHandle;
        rig.machine.processes.runningPolls = c.runningPolls;
        rig.machine.processes.exitCode = c.exitCode;
        // This runs inside each ProcessMessages call after processMessagesCalls has been counted,
        // so terminateAtPass 2 sets terminated during the second pass. A value of 0 never matches,
        // since the count is at least 1 by then.
        rig.app.onProcessMessages = [&] {
            if (rig.app.processMessagesCalls == c.terminateAtPass) rig.app.terminated = true;
        };
        auto services = rig.services();
        EXPECT_EQ(RunHiddenAndWait(services, u"regsvr32", u"/s \"C:\\a b\\Flash.ocx\""), c.result) << c.name;
        EXPECT_EQ(rig.app.processMessagesCalls, c.passes) << c.name;
        EXPECT_EQ(rig.machine.processes.closed.size(), c.closed ? 1u : 0u) << c.name;
        if (c.closed) {
            EXPECT_EQ(rig.machine.processes.closed[0], 0x700u) << c.name;
        }
        // Every case makes exactly one start, with the application's handle as owner and the file
        // and parameters passed on unchanged.
        ASSERT_EQ(rig.machine.processes.starts.size(), 1u);
        const auto& start = rig.machine.processes.starts[0];
        EXPECT_EQ(start.owner, rig.app.handle);
        EXPECT_EQ(start.file, u"regsvr32");
        EXPECT_EQ(start.parameters, u"/s \"C:\\a b\\Flash.ocx\"");
    }
}

TEST(RunHiddenAndWait, SleepsOnTheProgramAndTheQueueBetweenTwoPasses) {
    for (const int runningPolls : {0, 1, 3}) {
        Rig rig;
        rig.machine.processes.runningPolls = runningPolls;
        auto services = rig.services();
        EXPECT_TRUE(RunHiddenAndWait(services, u"regsvr32", u"/s x"));
        // Every pass that found the program running sleeps once before the next; none after the end.
        EXPECT_EQ(rig.app.processMessagesCalls, runningPolls + 1);
        // One wait with 250 is made on the program's handle between two passes. Three running
        // polls give four passes and three waits; zero give one pass and no wait.
        const std::vector<std::pair<ProcessHandle, std::uint32_t>> expected(runningPolls, {0x700, 250});
        EXPECT_EQ(rig.machine.processes.waits, expected) << runningPolls;
    }
}

TEST(RunHiddenAndWait, ClosesTheHandleWhenServingMessagesThrows) {
    Rig rig;
    rig.machine.processes.runningPolls = 1000;
    rig.app.onProcessMessages = [&] {
        // The third pass throws while the program still runs. The Error must reach the caller, and
        // the handle must still be closed exactly once.
        if (rig.app.processMessagesCalls == 3) throw Error("handler failed");
    };
    auto services = rig.services();
    EXPECT_THROW(RunHiddenAndWait(services, u"regsvr32", u"/s x"), Error);
    EXPECT_EQ(rig.machine.processes.closed, std::vector<ProcessHandle>{0x700});
}

// The silent switch comes first and the path is quoted whole, so the spaces in Program Files do
// not split it.
TEST(RegistrationParameters, QuoteThePathAfterTheSilentSwitch) {
    EXPECT_EQ(RegistrationParameters(u"C:\\Program Files\\Orlune\\Flash64.ocx"),
              u"/s \"C:\\Program Files\\Orlune\\Flash64.ocx\"");
}

TEST(EnsureFlashControl, RegistersTheSystemCopyOrElseThePrivateOne) {
    const Text systemParams = u"/s \"C:\\Windows\\SysWOW64\\Macromed\\Flash\\Flash.ocx\"";
    const Text privateParams = u"/s \"C:\\Program Files\\Orlune\\Flash64.ocx\"";
    struct Case {
        const char* name;
        bool registered;
        bool systemCopy;
        bool systemCopyIsFolder;
        std::optional<std::string> privateCopy;
        std::optional<Text> windows;
        std::vector<Text> started;
        std::optional<std::string> privateAfter;
    };
    // A registered control starts nothing. Otherwise the system copy is registered when it exists
    // as a file under the known Windows folder. When it is missing, is a folder, or the Windows
    // folder is unknown, the private copy is written from kControlBytes and registered. A private
    // copy already there is registered as it is, so other build stays.
    const Case cases[] = {
        {"control registered", true, true, false, std::nullopt, u"C:\\Windows", {}, std::nullopt},
        {"system copy", false, true, false, std::nullopt, u"C:\\Windows", {systemParams}, std::nullopt},
        {"no copy", false, false, false, std::nullopt, u"C:\\Windows", {privateParams}, kControlBytes},
        {"private copy kept", false, false, false, "other build", u"C:\\Windows", {privateParams}, "other build"},
        {"system path is a folder", false, false, true, std::nullopt, u"C:\\Windows", {privateParams}, kControlBytes},
        {"windows directory unknown", false, true, false, std::nullopt, std::nullopt, {privateParams}, kControlBytes},
    };
    for (const auto& c : cases) {
        Rig rig;
        auto& m = rig.machine;
        m.flashProbe.registered = c.registered;
        m.system.windowsDirectory = c.windows;
        if (c.systemCopy) m.disk.Write("Windows/SysWOW64/Macromed/Flash/Flash.ocx", "system build");
        if (c.systemCopyIsFolder) m.disk.MakeFolder("Windows/SysWOW64/Macromed/Flash/Flash.ocx");
        if (c.privateCopy) m.disk.Write("Program Files/Orlune/Flash64.ocx", *c.privateCopy);
        auto services = rig.services();

        EnsureFlashControl(services);

        // The control is probed exactly once in every case.
        EXPECT_EQ(m.flashProbe.creations, 1) << c.name;
        EXPECT_EQ(m.StartedParameters(), c.started) << c.name;
        // The failure message tells what a false second means: a registration made before its file
        // was on disk.
        for (const auto& r : m.registrations) EXPECT_TRUE(r.second) << c.name << ": registered before written";
        for (const auto& s : m.processes.starts) EXPECT_EQ(s.file, u"regsvr32") << c.name;
        // nullopt here means that the private copy was never written.
        EXPECT_EQ(m.disk.Read("Program Files/Orlune/Flash64.ocx"), c.privateAfter) << c.name;
        // The system copy is only registered, never overwritten.
        if (c.systemCopy) {
            EXPECT_EQ(m.disk.Read("Windows/SysWOW64/Macromed/Flash/Flash.ocx"), "system build") << c.name;
        }
    }
}

TEST(EnsureFlashControl, FailureToWriteThePrivateCopyLeavesIt) {
    struct Case {
        const char* name;
        void (*breakIt)(Machine&);
    };
    // Each break stops the private copy from being written: either its folder is removed, or the
    // resources are replaced by an empty FakeResources.
    const Case cases[] = {
        {"executable folder missing", [](Machine& m) { std::filesystem::remove_all(m.disk / "Program Files"); }},
        {"resource missing", [](Machine& m) { m.resources = FakeResources(); }},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.machine.flashProbe.registered = false;
        c.breakIt(rig.machine);
        auto services = rig.services();
        EXPECT_THROW(EnsureFlashControl(services), Error) << c.name;
        EXPECT_TRUE(rig.machine.processes.starts.empty()) << c.name;
        // The Error reaches the caller before any start, and no partial copy is left behind.
        EXPECT_FALSE(rig.machine.disk.Read("Program Files/Orlune/Flash64.ocx")) << c.name;
    }
}

TEST(EnsureFlashControl, ReturnsNormallyWhateverTheRegistrationDoes) {
    struct Case {
        const char* name;
        void (*breakIt)(Rig&);
    };
    // These are failures at each stage of the registration: no tool, a start that throws, a
    // message handler that throws, and a nonzero exit.
    const Case cases[] = {
        {"tool not found", [](Rig& r) { r.machine.processes.canStart = false; }},
        {"start raises", [](Rig& r) { r.machine.processes.onStart = [](const auto&) { throw OsError(2, "no"); }; }},
        {"message handler raises", [](Rig& r) { r.app.onProcessMessages = [] { throw Error("handler"); }; }},
        {"tool fails", [](Rig& r) { r.machine.processes.exitCode = 3; }},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.machine.flashProbe.registered = false;
        c.breakIt(rig);
        auto services = rig.services();
        EXPECT_NO_THROW(EnsureFlashControl(services)) << c.name;
        // None of these reaches the caller, and the private copy is written in each case,
        // alongside exactly one start attempt.
        EXPECT_EQ(rig.machine.disk.Read("Program Files/Orlune/Flash64.ocx"), kControlBytes) << c.name;
        EXPECT_EQ(rig.machine.processes.starts.size(), 1u) << c.name;
    }
}

}  // namespace
}  // namespace orlune
