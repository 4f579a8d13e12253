// The registration command of the player window on a machine whose drive C: is a temporary folder: its
// confirmation, the three installations with their own guards, the plug-in deployments, the browser check
// and its messages.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>

#include "core/platform/errors.h"
#include "core/provisioning/registration_command.h"
#include "tests/fakes/fake_player_view.h"
#include "tests/provisioning/machine.h"

namespace orlune {
namespace {

using namespace test;
namespace fs = std::filesystem;

// Each message below is compared exactly with the text the view shows. kConfirm goes in the Yes/No
// confirmation, and the three browser messages replace kDone.
const Text kConfirm = u"FlashOCX를등록하시겠습니까?";
const Text kDone = u"등록하였습니다.\r\n(웹브라우저가 실행중이면 다시하세요)";
const Text kInternetExplorer = u"Internet Explorer가 실행중입니다.\r\n닫고 다시하세요)";
const Text kEdge = u"Microsoft Edge가 실행중입니다.\r\n닫고 다시하세요)";
const Text kChrome = u"Google Chrome이 실행중입니다.\r\n닫고 다시하세요)";

// The expected regsvr32 parameters: /s and a quoted path, the form that Machine::FileNamedBy
// parses. The copy in the executable's folder comes first, then the two in the Windows directory.
const Text kInstall1 = u"/s \"C:\\Program Files\\Orlune\\Flash64.ocx\"";
const Text kInstall2 = u"/s \"C:\\Windows\\SysWOW64\\Macromed\\Flash\\Flash64.ocx\"";
const Text kInstall3 = u"/s \"C:\\Windows\\SysWOW64\\Macromed\\Flash\\Flash.ocx\"";

// Relative to the disk. Because the Windows directory is C:\Windows, this matches the folder in
// kInstall2 and kInstall3.
const std::string kFlashFolder = "Windows/SysWOW64/Macromed/Flash";
// The version folders a fresh deployment adds under each browser's plug-in folder.
const std::string kChromeVersion = "Users/Kim/AppData/Local/Google/Chrome/User Data/PepperFlash/32.0.0.465";
const std::string kEdgeVersion = "Users/Kim/AppData/Local/Microsoft/Edge/User Data/PepperFlash/32.0.0.465";

struct Rig {
    Machine machine;  // outlives the window, which holds its ports
    PlayerFixture fixture;

    Rig() {
        machine.Attach(fixture.ports);
        // This makes kInstall1 name a file in the executable's folder, which the Machine creates.
        fixture.commandLine.moduleFileName = kExePath;
    }
    // Builds the window and clicks the button, answering the confirmation with answer.
    void Click(MessageResult answer = MessageResult::Yes) {
        // The window is created once, so later clicks reuse it. The answer is queued before the
        // click so that the confirmation consumes it.
        if (!fixture.form) fixture.Create();
        fixture.view->messages.answers = {answer};
        fixture.form->bt_FlashOCXClick();
    }
    std::vector<FakeMessageBox::Shown> Shown() const { return fixture.view->messages.shown; }
    // True only when all three files hold the resource bytes.
    bool Deployed(const std::string& versionFolder) const {
        return machine.disk.Read(versionFolder + "/pepflashplayer.dll") == kPluginBytes &&
               machine.disk.Read(versionFolder + "/manifest.fingerprint") == kFingerprintBytes &&
               machine.disk.Read(versionFolder + "/manifest.json") == kManifestBytes;
    }
};

void ExpectShown(const std::vector<FakeMessageBox::Shown>& shown, const std::vector<FakeMessageBox::Shown>& expected,
                 const char* name) {
    // ASSERT stops before indexing past either vector. The text is printed as UTF-8 so that
    // failures stay readable.
    ASSERT_EQ(shown.size(), expected.size()) << name;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].kind, expected[i].kind) << name << " #" << i;
        EXPECT_EQ(shown[i].buttons, expected[i].buttons) << name << " #" << i;
        EXPECT_EQ(shown[i].text, expected[i].text) << name << " #" << i << ": " << ToUtf8(shown[i].text);
    }
}

const FakeMessageBox::Shown kConfirmShown{MessageKind::Confirmation, MessageButtons::YesNo, kConfirm};
const FakeMessageBox::Shown kDoneShown{MessageKind::Confirmation, MessageButtons::Ok, kDone};

// The search is a substring match, so "GoogleChrome.EXE" counts. Only A-Z fold, a name ends at its
// first null, an empty list gives false, and a snapshot that cannot be taken throws OsError.
TEST(IsProcessRunning, FindsTheNameInsideAnyExecutableNameAsciiCaseAside) {
    struct Case {
        std::vector<Text> running;
        Text searched;
        bool found;
    };
    const Case cases[] = {
        {{u"System", u"explorer.exe", u"chrome.exe"}, u"chrome.exe", true},
        {{u"GoogleChrome.EXE"}, u"chrome.exe", true},
        {{u"chrome.exe"}, u"CHROME.EXE", true},
        {{u"chrome.ex"}, u"chrome.exe", false},
        {{u"msedgewebview2.exe"}, u"msedge.exe", false},
        {{u"\u0130EXPLORE.EXE"}, u"iexplore.exe", false},      // only A-Z fold
        {{Text(u"x\0chrome.exe", 12)}, u"chrome.exe", false},  // the name ends at its first null
        {{}, u"iexplore.exe", false},
    };
    for (const auto& c : cases) {
        FakeProcessList list;
        list.names = c.running;
        EXPECT_EQ(IsProcessRunning(list, c.searched), c.found) << ToUtf8(c.searched);
    }
    FakeProcessList broken;
    broken.failSnapshot = true;
    EXPECT_THROW(IsProcessRunning(broken, u"chrome.exe"), OsError);
}

// An answer other than Yes shows only the confirmation: no process starts, no snapshot is taken
// and the disk tree stays the same.
TEST(FlashRegistrationCommand, AnyAnswerButYesWritesAndStartsNothing) {
    for (const auto answer : {MessageResult::No, MessageResult::Cancel, MessageResult::None, MessageResult::Ok}) {
        Rig rig;
        const auto before = rig.machine.disk.Tree();
        rig.Click(answer);
        ExpectShown(rig.Shown(), {kConfirmShown}, "declined");
        EXPECT_TRUE(rig.machine.processes.starts.empty());
        EXPECT_EQ(rig.machine.processList.snapshots, 0);
        EXPECT_EQ(rig.machine.disk.Tree(), before);
    }
}

// The three registrations run in order. Each starts only after its file holds the control bytes,
// since the Machine records the file at the moment of start. Both deployments follow, then the
// done message.
TEST(FlashRegistrationCommand, InstallsRegistersAndDeploysThenSaysDone) {
    Rig rig;
    rig.Click();
    EXPECT_EQ(rig.machine.StartedParameters(), (std::vector<Text>{kInstall1, kInstall2, kInstall3}));
    for (const auto& [params, bytes] : rig.machine.registrations)
        EXPECT_EQ(bytes, kControlBytes) << ToUtf8(params) << " registered before it was written";
    for (const auto& start : rig.machine.processes.starts) {
        EXPECT_EQ(start.file, u"regsvr32");
        EXPECT_EQ(start.owner, rig.fixture.app.handle);
    }
    // Equals the number of starts, so each started process is closed.
    EXPECT_EQ(rig.machine.processes.closed.size(), 3u);
    EXPECT_TRUE(rig.Deployed(kChromeVersion));
    EXPECT_TRUE(rig.Deployed(kEdgeVersion));
    ExpectShown(rig.Shown(), {kConfirmShown, kDoneShown}, "no browser");
    // One snapshot for each of the three browsers checked.
    EXPECT_EQ(rig.machine.processList.snapshots, 3);
}

// Browsers are checked in a fixed order, and the first one found running replaces the done
// message. The snapshot counts 1, 2 and 3 show where the check stopped. A failed snapshot ends the
// check after that one attempt and the done message is still shown. Registration and deployment
// happen in every case.
TEST(FlashRegistrationCommand, FirstRunningBrowserInOrderIsReportedInsteadOfDone) {
    struct Case {
        const char* name;
        std::vector<Text> running;
        bool snapshotFails;
        FakeMessageBox::Shown last;
        int snapshots;
    };
    const Case cases[] = {
        {"IE and Chrome",
         {u"chrome.exe", u"iexplore.exe"},
         false,
         {MessageKind::Error, MessageButtons::Ok, kInternetExplorer},
         1},
        {"Edge only", {u"msedge.exe"}, false, {MessageKind::Error, MessageButtons::Ok, kEdge}, 2},
        {"Chrome in other case", {u"GoogleChrome.EXE"}, false, {MessageKind::Error, MessageButtons::Ok, kChrome}, 3},
        {"other browser", {u"firefox.exe"}, false, kDoneShown, 3},
        {"no snapshot", {u"iexplore.exe"}, true, kDoneShown, 1},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.machine.processList.names = c.running;
        rig.machine.processList.failSnapshot = c.snapshotFails;
        rig.Click();
        ExpectShown(rig.Shown(), {kConfirmShown, c.last}, c.name);
        EXPECT_EQ(rig.machine.processes.starts.size(), 3u) << c.name;
        EXPECT_TRUE(rig.Deployed(kChromeVersion) && rig.Deployed(kEdgeVersion)) << c.name;
        EXPECT_EQ(rig.machine.processList.snapshots, c.snapshots) << c.name;
    }
}

TEST(FlashRegistrationCommand, BrowserMessageThatFailsIsFollowedByDone) {
    Rig rig;
    rig.machine.processList.names = {u"iexplore.exe"};
    // From the last registration on, every message box fails, the done message included.
    rig.machine.processes.onStart = [&](const FakeProcesses::Start& start) {
        if (start.parameters == kInstall3) rig.fixture.view->messages.failShow = true;
    };
    // The browser message fails, yet the done message is still attempted. Both are recorded as
    // shown, and the command then throws Error.
    EXPECT_THROW(rig.Click(), Error);
    ExpectShown(rig.Shown(), {kConfirmShown, {MessageKind::Error, MessageButtons::Ok, kInternetExplorer}, kDoneShown},
                "message fails");
}

// Each installation stops alone at its first failure while the others and both deployments go on.
// A missing executable folder drops kInstall1. A file in place of the shared folder drops both
// copies there. A read-only Flash.ocx, which must be replaced, drops kInstall3. An unknown Windows
// directory drops kInstall2 and kInstall3. A missing control resource drops all three, yet the
// plug-in resources still deploy.
TEST(FlashRegistrationCommand, EachInstallationEndsAloneAtItsFirstFailure) {
    struct Case {
        const char* name;
        void (*prepare)(Machine&);
        std::vector<Text> registered;
    };
    const Case cases[] = {
        {"executable folder missing",
         [](Machine& m) { fs::remove_all(m.disk / "Program Files"); },
         {kInstall2, kInstall3}},
        {"Flash folder is a file", [](Machine& m) { m.disk.Write(kFlashFolder, "file"); }, {kInstall1}},
        {"Flash.ocx read-only",
         [](Machine& m) {
             m.disk.Write(kFlashFolder + "/Flash.ocx", "in use");
             ::chmod((m.disk / (kFlashFolder + "/Flash.ocx")).c_str(), 0444);
         },
         {kInstall1, kInstall2}},
        {"Windows directory unknown", [](Machine& m) { m.system.windowsDirectory = std::nullopt; }, {kInstall1}},
        {"control resource missing",
         [](Machine& m) {
             m.resources = FakeResources();
             m.resources.Set(u"Resource_flashdll", kPluginBytes);
             m.resources.Set(u"manifest1", kFingerprintBytes);
             m.resources.Set(u"manifest2", kManifestBytes);
         },
         {}},
    };
    for (const auto& c : cases) {
        Rig rig;
        c.prepare(rig.machine);
        rig.Click();
        EXPECT_EQ(rig.machine.StartedParameters(), c.registered) << c.name;
        // Whatever was registered held the control bytes at the moment of its start.
        for (const auto& [params, bytes] : rig.machine.registrations) EXPECT_EQ(bytes, kControlBytes) << c.name;
        EXPECT_TRUE(rig.Deployed(kChromeVersion) && rig.Deployed(kEdgeVersion)) << c.name;
        ExpectShown(rig.Shown(), {kConfirmShown, kDoneShown}, c.name);
    }
}

// Copies that already exist in the executable's folder and as Flash64.ocx are registered
// unchanged. Flash.ocx is always rewritten before its registration.
TEST(FlashRegistrationCommand, PresentCopiesAreRegisteredAsTheyAreButFlashOcxIsReplaced) {
    Rig rig;
    rig.machine.disk.Write("Program Files/Orlune/Flash64.ocx", "own build");
    rig.machine.disk.Write(kFlashFolder + "/Flash64.ocx", "older build");
    rig.machine.disk.Write(kFlashFolder + "/Flash.ocx", "system build");
    rig.Click();
    using Registered = std::vector<std::pair<Text, std::optional<std::string>>>;
    EXPECT_EQ(rig.machine.registrations,
              (Registered{{kInstall1, "own build"}, {kInstall2, "older build"}, {kInstall3, kControlBytes}}));
    EXPECT_EQ(rig.machine.disk.Read(kFlashFolder + "/Flash.ocx"), kControlBytes);
}

// The read-only plug-in file stops only the first browser's deployment. It is neither overwritten
// nor given a version folder, the second browser is still deployed, and no error is shown.
TEST(FlashRegistrationCommand, FailedChromeDeploymentLeavesEdgesToRun) {
    Rig rig;
    const std::string chromeDll =
        "Users/Kim/AppData/Local/Google/Chrome/User Data/PepperFlash/31.0.0.1/pepflashplayer.dll";
    rig.machine.disk.Write(chromeDll, "loaded by Chrome");
    ::chmod((rig.machine.disk / chromeDll).c_str(), 0444);
    rig.Click();
    EXPECT_EQ(rig.machine.disk.Read(chromeDll), "loaded by Chrome");
    EXPECT_FALSE(fs::exists(rig.machine.disk / kChromeVersion));
    EXPECT_TRUE(rig.Deployed(kEdgeVersion));
    ExpectShown(rig.Shown(), {kConfirmShown, kDoneShown}, "Chrome failed");
}

// Fault injection through the file port: whichever step of a file's replacement fails (a full disk, a
// read-only file system, a file in use), every file of before is left whole, no file is added, and the
// command ends as usual.
TEST(FlashRegistrationCommand, AWriteFailingAtAnyStepLeavesEveryOldFileWholeAndNothingBeside) {
    using Step = PosixFileSystem::WriteStep;
    // Each pair fails every write at one step with that errno. Every installation must then write
    // or replace a file, so none is registered.
    const std::pair<Step, int> faults[] = {
        {Step::Create, EROFS}, {Step::Write, ENOSPC}, {Step::Sync, EIO}, {Step::Close, EIO}, {Step::Rename, EBUSY},
    };
    const std::string chromeDll =
        "Users/Kim/AppData/Local/Google/Chrome/User Data/PepperFlash/31.0.0.1/pepflashplayer.dll";
    for (const auto& [failing, code] : faults) {
        Rig rig;
        rig.machine.disk.Write(kFlashFolder + "/Flash.ocx", "system build");
        rig.machine.disk.Write(chromeDll, "loaded by Chrome");
        // Only files are compared, since folders end in "/" in the tree. Folders a failed step may
        // have created are therefore outside this check.
        std::map<std::string, std::optional<std::string>> before;
        for (const auto& path : rig.machine.disk.Tree())
            if (path.back() != '/') before[path] = rig.machine.disk.Read(path);
        // Init-captures copy the structured bindings into the lambda.
        rig.machine.files.SetFaultInjector(
            [&, failing = failing, code = code](Step step) { return step == failing ? code : 0; });

        rig.Click();
        std::map<std::string, std::optional<std::string>> after;
        for (const auto& path : rig.machine.disk.Tree())
            if (path.back() != '/') after[path] = rig.machine.disk.Read(path);
        // Every old file keeps its bytes and no file is added.
        EXPECT_EQ(after, before) << static_cast<int>(failing);
        EXPECT_TRUE(rig.machine.StartedParameters().empty()) << static_cast<int>(failing);
        ExpectShown(rig.Shown(), {kConfirmShown, kDoneShown}, "failing writes");
    }
}

}  // namespace
}  // namespace orlune
