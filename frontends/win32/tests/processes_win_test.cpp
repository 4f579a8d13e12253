/*
 * Tests WinProcesses, WinShell and WinProcessList by starting real programs. These are the test
 * program itself in its exit and record child modes, and win32_idle.exe copied under a
 * browser-like name. WaitForExit blocks up to a minute on the process handle and then reads the
 * exit code; Lines splits a record log into lines. Every handle from ShellExecuteExHidden is
 * passed back to CloseHandle once the test is done with it.
 */
#include "frontends/win32/win_api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "core/platform/errors.h"
#include "frontends/win32/process_list_win.h"
#include "frontends/win32/processes_win.h"
#include "core/provisioning/registration_command.h"
#include "frontends/win32/shell_win.h"
#include "frontends/win32/wide.h"
#include "frontends/win32/tests/win_test_support.h"

namespace orlune {
namespace {

using wintest::TempFolder;

// ProcessHandle carries the raw HANDLE, so it can be waited on directly. When GetExitCode yields
// nothing, the result becomes 0xFFFFFFFF, which no case expects.
std::uint32_t WaitForExit(WinProcesses& processes, ProcessHandle process) {
    EXPECT_EQ(WaitForSingleObject(reinterpret_cast<HANDLE>(process), 60000), WAIT_OBJECT_0);
    return processes.GetExitCode(process).value_or(0xFFFFFFFF);
}

std::vector<std::string> Lines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(WinProcesses, StartsHiddenAndReadsTheExitCode) {
    WinProcesses processes;
    // The exit child ends with the code it is given, here 7.
    const HiddenStart start = processes.ShellExecuteExHidden(0, wintest::SelfPath(), u"--child=exit 7");
    ASSERT_TRUE(start.started);
    ASSERT_NE(start.process, 0u);
    EXPECT_EQ(WaitForExit(processes, start.process), 7u);
    processes.CloseHandle(start.process);
}

TEST(WinProcesses, WaitReturnsWhenTheProgramEndsOrAMessageIsQueued) {
    WinProcesses processes;
    const HiddenStart start = processes.ShellExecuteExHidden(0, wintest::SelfPath(), u"--child=exit 3");
    ASSERT_TRUE(start.started);
    // A timeout far beyond the test's own: the wait returns because the program ended.
    processes.WaitForExitOrMessage(start.process, 600000);
    EXPECT_EQ(processes.GetExitCode(start.process), 3u);
    processes.CloseHandle(start.process);

    // A message already in the thread's queue ends the wait at once, while the awaited object (an event
    // that nothing sets, standing for a program that runs on) stays unsignalled.
    const HANDLE never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(never, nullptr);
    MSG message{};
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);  // the thread gets its queue
    ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_USER, 0, 0));
    processes.WaitForExitOrMessage(reinterpret_cast<ProcessHandle>(never), 600000);
    // The event is still unsignalled, so only the queued message can have ended the wait.
    EXPECT_EQ(WaitForSingleObject(never, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    // The message is still in the queue, so WaitForExitOrMessage only looks at the queue and
    // removes nothing.
    EXPECT_TRUE(PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_REMOVE));
    ::CloseHandle(never);
    // A zero handle with a long timeout must return for the test to finish.
    processes.WaitForExitOrMessage(0, 600000);
}

TEST(WinProcesses, PassesTheParameterTextAsTheProgramReadsIt) {
    TempFolder temp;
    WinProcesses processes;
    const Text log = temp / u"log with blanks.txt";
    const HiddenStart start = processes.ShellExecuteExHidden(
        0, wintest::SelfPath(), u"--child=record \"" + log + u"\" /s \"C:\\a b\\Flash64.ocx\"");
    ASSERT_TRUE(start.started);
    EXPECT_EQ(WaitForExit(processes, start.process), 0u);
    processes.CloseHandle(start.process);
    const auto lines = Lines(wintest::ReadText(log));
    // There are eight lines: folder, module and command line, then the program, the mode, the log,
    // "/s" and the path.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[6], "/s");
    // The quoted path with a blank arrives as one token, without its quotes.
    EXPECT_EQ(lines[7], "C:\\a b\\Flash64.ocx");
}

// A missing program, an empty name and a name with an embedded zero must all report that nothing
// started. Handle 0 has no exit code, and closing it is allowed.
TEST(WinProcesses, FailedStartsAndMissingHandles) {
    WinProcesses processes;
    EXPECT_FALSE(processes.ShellExecuteExHidden(0, u"no-such-program-orlune.exe", u"").started);
    EXPECT_FALSE(processes.ShellExecuteExHidden(0, u"", u"").started);
    EXPECT_FALSE(processes.ShellExecuteExHidden(0, wintest::SelfPath() + Text(1, u'\0'), u"").started);
    EXPECT_EQ(processes.GetExitCode(0), std::nullopt);
    processes.CloseHandle(0);
}

TEST(WinShell, StartsAProgramInItsWorkingFolder) {
    TempFolder temp(u"orlune shell ");
    const Text log = temp / u"log.txt";
    WinShell shell;
    ASSERT_TRUE(shell.ShellExecute(0, u"open", wintest::SelfPath(),
                                   u"--child=record \"" + log + u"\" \"http://server/dir/TraceFinder.swf?local=true\"",
                                   temp.path() + u"\\", kSwHide));
    // ShellExecuteW hands no process back: wait for the child's whole record (it holds the file while
    // writing it).
    std::vector<std::string> lines;
    // Polls every 10 ms for up to 6000 rounds (60 seconds) until seven lines are there. ReadText
    // can throw while the child still holds the file, so that error just means trying again.
    for (int i = 0; i < 6000 && lines.size() < 7; ++i) {
        Sleep(10);
        try {
            lines = Lines(wintest::ReadText(log));
        } catch (const std::exception&) {
        }
    }
    // There are seven lines: folder, module, command line, then the program, the mode, the log and
    // the URL.
    ASSERT_EQ(lines.size(), 7u);
    // The working folder was given with a trailing backslash, so one is appended to the recorded
    // folder before comparing.
    EXPECT_EQ(lines[0] + "\\", wintest::U8(temp.path() + u"\\"));
    EXPECT_EQ(lines[6], "http://server/dir/TraceFinder.swf?local=true");

    EXPECT_FALSE(shell.ShellExecute(0, u"open", temp / u"missing.exe", u"", u"", kSwShow));
}

TEST(WinProcessList, NamesTheRunningExecutables) {
    WinProcessList list;
    const auto names = list.ExecutableNames();
    // SelfFolder ends in a backslash, so cutting it off leaves the bare executable name.
    const Text self = wintest::SelfPath().substr(wintest::SelfFolder().size());
    EXPECT_NE(std::find(names.begin(), names.end(), self), names.end()) << wintest::U8(self);
    for (const Text& name : names) EXPECT_EQ(name.find(u'\\'), Text::npos) << "names, not paths";
}

TEST(WinProcessList, ARunningCopyNamedLikeABrowserIsFound) {
    TempFolder temp;
    const Text fake = temp / u"fakechrome.exe";
    wintest::Copy(wintest::SelfFolder() + u"win32_idle.exe", fake);
    WinProcessList list;
    EXPECT_FALSE(IsProcessRunning(list, u"fakechrome.exe"));
    {
        // The copy runs idle for 60000 ms. Once this block ends, the test expects it to be gone.
        wintest::RunningProcess running(fake, u"fakechrome.exe 60000");
        // Both checks expect a match: a running fakechrome.exe counts for "chrome.exe", and a name
        // in capitals matches too.
        EXPECT_TRUE(IsProcessRunning(list, u"chrome.exe"));
        EXPECT_TRUE(IsProcessRunning(list, u"FAKECHROME.EXE"));
    }
    EXPECT_FALSE(IsProcessRunning(list, u"fakechrome.exe"));
}

}  // namespace
}  // namespace orlune
