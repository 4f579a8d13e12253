// PosixProcesses with real programs: argument splitting, exit codes, programs that cannot be started, a
// handle closed while its program runs; and the hidden wait of the core over it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include "core/platform/services.h"
#include "core/provisioning/flash_check.h"
#include "frontends/posix/posix_processes.h"
#include "tests/fakes/fake_forms.h"
#include "tests/posix/temp_folder.h"

namespace orlune {
namespace {

// Polls until the program has ended; its exit code.
std::optional<std::uint32_t> WaitForExit(IProcesses& processes, ProcessHandle handle) {
    for (;;) {
        const auto code = processes.GetExitCode(handle);
        if (!code || *code != kStillActive) return code;
    }
}

TEST(PosixProcesses, ParametersAreSplitAsTheProgramsTokenizerReadsThem) {
    test::TempFolder t;
    t.Write("Program Files/Flash64.ocx", "x");
    const Text path = FromUtf8((t / "Program Files/Flash64.ocx").string());
    struct Case {
        const char16_t* program;
        Text parameters;
        std::uint32_t exitCode;
    };
    const Case cases[] = {
        {u"true", u"", 0},
        {u"false", u"", 1},
        {u"test", u"-f \"" + path + u"\"", 0},  // quoted: one argument
        {u"test", u"-f " + path, 2},            // blank: two arguments, too many for test
    };
    PosixProcesses processes;
    for (const auto& c : cases) {
        const HiddenStart start = processes.ShellExecuteExHidden(0, c.program, c.parameters);
        ASSERT_TRUE(start.started) << ToUtf8(c.program);
        EXPECT_EQ(WaitForExit(processes, start.process), c.exitCode) << ToUtf8(c.program + (u" " + c.parameters));
        processes.CloseHandle(start.process);
        EXPECT_FALSE(processes.GetExitCode(start.process)) << "closed";
    }
}

TEST(PosixProcesses, WaitReturnsWhenTheProgramEnds) {
    PosixProcesses processes;
    const HiddenStart start = processes.ShellExecuteExHidden(0, u"sleep", u"0.2");
    ASSERT_TRUE(start.started);
    // A timeout far beyond the test's own: the wait returns because the program ended.
    processes.WaitForExitOrMessage(start.process, 600000);
    EXPECT_EQ(processes.GetExitCode(start.process), 0u);
    // Ended or unknown: no wait at all.
    processes.WaitForExitOrMessage(start.process, 600000);
    processes.WaitForExitOrMessage(0x7FFFFFF0, 600000);
    processes.CloseHandle(start.process);
}

TEST(PosixProcesses, ProgramThatCannotBeFoundIsNotStarted) {
    PosixProcesses processes;
    for (const Text& program : {Text(u"regsvr32-not-here"), Text(u"/nonexistent/tool"), Text(), Text(u"true\0x", 6)})
        EXPECT_FALSE(processes.ShellExecuteExHidden(0, program, u"/s x").started) << ToUtf8(program);
}

TEST(PosixProcesses, RunningProgramReportsStillActiveAndOutlivesItsClosedHandle) {
    PosixProcesses processes;
    const HiddenStart killed = processes.ShellExecuteExHidden(0, u"sleep", u"600");
    ASSERT_TRUE(killed.started);
    EXPECT_EQ(processes.GetExitCode(killed.process), kStillActive);
    ::kill(static_cast<pid_t>(killed.process), SIGTERM);
    EXPECT_EQ(WaitForExit(processes, killed.process), 128u + SIGTERM);
    processes.CloseHandle(killed.process);

    const HiddenStart left = processes.ShellExecuteExHidden(0, u"sleep", u"600");
    ASSERT_TRUE(left.started);
    const auto pid = static_cast<pid_t>(left.process);
    processes.CloseHandle(left.process);
    EXPECT_EQ(::kill(pid, 0), 0) << "the program goes on running";
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

TEST(PosixProcesses, HiddenWaitRunsARealProgramToItsEnd) {
    PosixProcesses processes;
    test::FakeApplication app;
    ServicesBuilder ports;
    ports.processes = &processes;
    ports.app = &app;
    Services services = ports.Build();
    EXPECT_TRUE(RunHiddenAndWait(services, u"true", u""));
    EXPECT_GE(app.processMessagesCalls, 1);
    EXPECT_FALSE(RunHiddenAndWait(services, u"regsvr32-not-here", u"/s \"C:\\a b\\Flash.ocx\""));
}

}  // namespace
}  // namespace orlune
