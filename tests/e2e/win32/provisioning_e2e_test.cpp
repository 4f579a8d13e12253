// The Flash runtime provisioning end to end: the start-up check and the registration command of a copy of
// this program, run with the real services against the stand-in control, the real registration tool and
// the Wine prefix's own folders. Needs a prefix where the control is not registered yet; leaves it so.
#include "frontends/win32/win_api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "frontends/win32/files_win.h"
#include "frontends/win32/processes_win.h"
#include "frontends/win32/resources_win.h"
#include "frontends/win32/system_info_win.h"
#include "frontends/win32/environment_win.h"
#include "frontends/win32/wide.h"
#include "frontends/win32/tests/win_test_support.h"

namespace orlune {
namespace {

using wintest::TempFolder;
using wintest::U8;

// Splits the text into lines with getline. A last line with no newline is still kept, a trailing
// newline adds no empty line, and a '\r' before a newline stays part of its line.
std::vector<std::string> Lines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Keeps, in their original order, the lines that begin with prefix. rfind(prefix, 0) can only
// match at position 0, so "message error ..." matches "message " but " message" does not.
std::vector<std::string> StartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& line : lines)
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

// Copies the named embedded resource into a vector, so tests can compare a file's bytes with it
// using operator==.
std::vector<std::byte> Resource(const Text& name) {
    const auto bytes = WinResources().Find(name);
    return {bytes.begin(), bytes.end()};
}

// Joins the high and low halves of the last-write FILETIME into one 64-bit number. Returns 0 when
// the attributes cannot be read, so two unreadable files would also compare equal.
std::uint64_t WriteTime(const Text& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(ToWide(path).c_str(), GetFileExInfoStandard, &data)) return 0;
    return (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

// Each test gets a fresh program_ folder holding a copy of this test executable as exe_, which
// Child runs in a child mode. TearDown undoes the registration and removes the folders that runs
// may have created in the prefix.
class ProvisioningEndToEnd : public testing::Test {
protected:
    // Records the Windows directory (falling back to C:\windows), the Flash folder under SysWOW64,
    // whether SysWOW64 existed beforehand, and LOCALAPPDATA. The copy of the executable is made
    // last.
    void SetUp() override {
#ifndef ORLUNE_STAND_IN_PAYLOADS
        GTEST_SKIP() << "the embedded control is not the stand-in of this architecture";
#endif
        windows_ = WinSystemInfo().WindowsDirectory().value_or(u"C:\\windows");
        flashFolder_ = windows_ + u"\\SysWOW64\\Macromed\\Flash";
        sysWow64Existed_ = wintest::Exists(windows_ + u"\\SysWOW64");
        localAppData_ = WinEnvironment().Get(u"LOCALAPPDATA");
        wintest::Copy(wintest::SelfPath(), exe_);
    }

    void TearDown() override {
        // Unregistering any copy removes the class's registration; then the files go.
        for (const Text& copy :
             {program_ / u"Flash64.ocx", flashFolder_ + u"\\Flash.ocx", flashFolder_ + u"\\Flash64.ocx"}) {
            if (wintest::Exists(copy)) {
                RunRegistrationTool(u"/u /s \"" + copy + u"\"");
                break;
            }
        }
        // If SysWOW64 did not exist before the test, the run created it, so the whole tree goes;
        // otherwise only the Flash folder is removed and the prefix's own SysWOW64 stays.
        if (!sysWow64Existed_)
            wintest::RemoveTree(windows_ + u"\\SysWOW64");
        else
            wintest::RemoveTree(flashFolder_);
        wintest::RemoveTree(localAppData_ + u"\\Google\\Chrome\\User Data\\PepperFlash");
        wintest::RemoveTree(localAppData_ + u"\\Microsoft\\Edge\\User Data\\PepperFlash");
    }

    // Starts regsvr32 hidden, waits up to 60 seconds and closes the process handle. ASSERT_TRUE
    // returns only from this helper, so a failed start skips the wait but the calling test goes
    // on.
    static void RunRegistrationTool(const Text& parameters) {
        WinProcesses processes;
        const HiddenStart start = processes.ShellExecuteExHidden(0, u"regsvr32", parameters);
        ASSERT_TRUE(start.started);
        WaitForSingleObject(reinterpret_cast<HANDLE>(start.process), 60000);
        processes.CloseHandle(start.process);
    }

    // Runs the copy of the program in a child mode and returns its log.
    std::vector<std::string> Child(const Text& mode) {
        // The old log is deleted first, so a missing log after the run means the child wrote
        // nothing; Child then returns an empty vector.
        const Text log = program_ / u"log.txt";
        DeleteFileW(ToWide(log).c_str());
        EXPECT_EQ(wintest::RunAndWait(exe_, u"\"" + exe_ + u"\" --child=" + mode + u" \"" + log + u"\""), 0u)
            << U8(mode);
        return wintest::Exists(log) ? Lines(wintest::ReadText(log)) : std::vector<std::string>{};
    }

    // The probe child's exit code 0 counts as "the control can be created". The tests check it
    // before a run as a precondition and after a run as proof of registration.
    bool ControlCanBeCreated() { return wintest::RunAndWait(exe_, u"\"" + exe_ + u"\" --child=probe") == 0; }

    Text windows_;
    Text flashFolder_;
    bool sysWow64Existed_ = false;
    Text localAppData_;
    // The folder name contains a space, so paths on command lines must be quoted, as Child and the
    // expected regsvr32 lines do.
    TempFolder program_{u"Orlune Map "};
    // Initialised after program_, because members are initialised in declaration order.
    Text exe_ = program_ / u"OrluneMapSystem.exe";
};

// The first ensure run writes the private copy and registers it. The second run must do nothing,
// which is checked both by an empty log and by an unchanged write time.
TEST_F(ProvisioningEndToEnd, StartUpCheckRegistersThePrivateCopyOnce) {
    ASSERT_FALSE(ControlCanBeCreated()) << "needs a prefix where the control is not registered";
    ASSERT_FALSE(wintest::Exists(flashFolder_ + u"\\Flash.ocx")) << "needs a prefix without a system copy";
    const Text privateCopy = program_ / u"Flash64.ocx";

    EXPECT_EQ(Child(u"ensure"), (std::vector<std::string>{
                                    "write " + U8(privateCopy),
                                    "start regsvr32 /s \"" + U8(privateCopy) + "\"",
                                }));
    EXPECT_TRUE(wintest::ReadBytes(privateCopy) == Resource(u"Resource_flash")) << "written byte for byte";
    EXPECT_FALSE(wintest::Exists(flashFolder_)) << "nothing in the system folder";
    EXPECT_TRUE(ControlCanBeCreated());

    const std::uint64_t written = WriteTime(privateCopy);
    EXPECT_EQ(Child(u"ensure"), std::vector<std::string>{}) << "a second start writes and starts nothing";
    EXPECT_EQ(WriteTime(privateCopy), written);
}

// When a system copy already exists, ensure only registers it: no write line appears and no
// private copy is made.
TEST_F(ProvisioningEndToEnd, StartUpCheckRegistersTheSystemCopyWhenThereIsOne) {
    ASSERT_FALSE(ControlCanBeCreated()) << "needs a prefix where the control is not registered";
    const Text systemCopy = flashFolder_ + u"\\Flash.ocx";
    WinFileSystem files;
    ASSERT_TRUE(files.ForceDirectories(flashFolder_));
    files.WriteFile(systemCopy, WinResources().Find(u"Resource_flash"));

    EXPECT_EQ(Child(u"ensure"), (std::vector<std::string>{"start regsvr32 /s \"" + U8(systemCopy) + "\""}));
    EXPECT_FALSE(wintest::Exists(program_ / u"Flash64.ocx")) << "no private copy";
    EXPECT_TRUE(ControlCanBeCreated());
}

TEST_F(ProvisioningEndToEnd, RegistrationCommandInstallsEverywhereAndReportsARunningChrome) {
    const Text appData = WinEnvironment().Get(u"APPDATA");
    // LOCALAPPDATA should equal APPDATA with "Roaming" (7 characters) replaced by "Local", for
    // example ...\AppData\Roaming becomes ...\AppData\Local. The comparison ignores ASCII case.
    ASSERT_NE(appData.find(u"Roaming"), Text::npos) << U8(appData);
    Text expectedLocal = appData;
    expectedLocal.replace(expectedLocal.find(u"Roaming"), 7, u"Local");
    ASSERT_EQ(AsciiLower(expectedLocal), AsciiLower(localAppData_)) << "APPDATA with Roaming -> Local is LOCALAPPDATA";

    // The three control copies, in the order their regsvr32 starts must appear in the log.
    const Text controls[] = {program_ / u"Flash64.ocx", flashFolder_ + u"\\Flash64.ocx", flashFolder_ + u"\\Flash.ocx"};
    const Text deployments[] = {localAppData_ + u"\\Google\\Chrome\\User Data\\PepperFlash\\32.0.0.465",
                                localAppData_ + u"\\Microsoft\\Edge\\User Data\\PepperFlash\\32.0.0.465"};
    const std::string confirmation = "message confirmation FlashOCX를등록하시겠습니까?";
    std::vector<std::string> registrations;
    for (const Text& control : controls) registrations.push_back("start regsvr32 /s \"" + U8(control) + "\"");

    // A copy of the idle helper named fakechrome.exe, kept running only inside the following
    // block, makes the command report a running Chrome.
    const Text fakeChrome = program_ / u"fakechrome.exe";
    wintest::Copy(wintest::SelfFolder() + u"win32_idle.exe", fakeChrome);
    {
        wintest::RunningProcess chrome(fakeChrome, u"fakechrome.exe 120000");
        const auto log = Child(u"register");
        // While the browser runs, the log shows the confirmation followed by an error message, yet
        // all three registrations are still started.
        EXPECT_EQ(StartingWith(log, "message "),
                  (std::vector<std::string>{confirmation,
                                            "message error Google Chrome이 실행중입니다.\\r\\n닫고 다시하세요)"}));
        EXPECT_EQ(StartingWith(log, "start "), registrations);
    }
    // After the first run, every control copy and both plug-in deployments must match the embedded
    // resources byte for byte.
    for (const Text& control : controls)
        EXPECT_TRUE(wintest::ReadBytes(control) == Resource(u"Resource_flash")) << U8(control);
    for (const Text& folder : deployments) {
        EXPECT_TRUE(wintest::ReadBytes(folder + u"\\pepflashplayer.dll") == Resource(u"Resource_flashdll"))
            << U8(folder);
        EXPECT_TRUE(wintest::ReadBytes(folder + u"\\manifest.fingerprint") == Resource(u"manifest1")) << U8(folder);
        EXPECT_TRUE(wintest::ReadBytes(folder + u"\\manifest.json") == Resource(u"manifest2")) << U8(folder);
    }
    EXPECT_TRUE(ControlCanBeCreated());

    // Again with no browser running: the private copies stay, the system copy and the plug-ins are
    // rewritten in place, and the command reports success.
    const auto log = Child(u"register");
    EXPECT_EQ(StartingWith(log, "message "),
              (std::vector<std::string>{
                  confirmation, "message confirmation 등록하였습니다.\\r\\n(웹브라우저가 실행중이면 다시하세요)"}));
    // Only these three write lines appear, so the private copy, Flash64.ocx in the system folder
    // and the manifest files are not written again.
    EXPECT_EQ(StartingWith(log, "write "), (std::vector<std::string>{
                                               "write " + U8(controls[2]),
                                               "write " + U8(deployments[0] + u"\\pepflashplayer.dll"),
                                               "write " + U8(deployments[1] + u"\\pepflashplayer.dll"),
                                           }));
    // All three registrations are started again, in the same order as in the first run.
    EXPECT_EQ(StartingWith(log, "start "), registrations);
}

}  // namespace
}  // namespace orlune
