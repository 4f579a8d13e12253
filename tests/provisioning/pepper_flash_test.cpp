// The plug-in deployment into the browsers' PepperFlash folders, on a machine whose drive C: is a
// temporary folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>

#include "core/platform/errors.h"
#include "core/provisioning/pepper_flash.h"
#include "tests/provisioning/machine.h"

namespace orlune {
namespace {

using namespace test;
namespace fs = std::filesystem;

// The plug-in folder relative to the temporary disk. The Machine's APPDATA ends in Roaming, and
// LocalAppDataFolder turns that into Local, which gives this path for the suffix
// kChromePepperFlash.
const std::string kChrome = "Users/Kim/AppData/Local/Google/Chrome/User Data/PepperFlash";
const std::string kEdge = "Users/Kim/AppData/Local/Microsoft/Edge/User Data/PepperFlash";

// Attach runs in the constructor, but the services are built only in Deploy. A test can therefore
// swap a port after construction, as the counting test does with files, and the swap still takes
// effect.
struct Rig {
    Machine machine;
    ServicesBuilder ports;
    Rig() { machine.Attach(ports); }
    // Each call builds new services from the current ports. A second call works on the same disk,
    // so it sees whatever the first call left behind.
    void Deploy(TextView suffix) {
        auto services = ports.Build();
        DeployPepperFlash(services, Text(suffix));
    }
    TempFolder& disk() { return machine.disk; }
};

// The entries below folder (relative to the disk), as TempFolder::Tree lists them.
std::set<std::string> Below(const TempFolder& disk, const std::string& folder) {
    std::set<std::string> out;
    for (const auto& p : disk.Tree())
        if (p.rfind(folder + "/", 0) == 0 && p.size() > folder.size() + 1) out.insert(p.substr(folder.size() + 1));
    return out;
}

// A fresh deployment leaves exactly this set: one version folder and its three files. Comparing
// Below against it also proves that nothing else was added.
const std::set<std::string> kNewVersionFolder{"32.0.0.465/", "32.0.0.465/pepflashplayer.dll",
                                              "32.0.0.465/manifest.fingerprint", "32.0.0.465/manifest.json"};

// Checks the contents of the three files; the set comparison above checks that they are the only
// entries.
void ExpectNewVersionFolder(const TempFolder& disk, const std::string& plugin) {
    EXPECT_EQ(disk.Read(plugin + "/32.0.0.465/pepflashplayer.dll"), kPluginBytes);
    EXPECT_EQ(disk.Read(plugin + "/32.0.0.465/manifest.fingerprint"), kFingerprintBytes);
    EXPECT_EQ(disk.Read(plugin + "/32.0.0.465/manifest.json"), kManifestBytes);
}

// The cases show that every match is replaced and that matching is case-sensitive.
// "RoRoamingaming" has only the inner match, which gives "RoLocalaming", and lowercase "roaming"
// stays unchanged.
TEST(LocalAppDataFolder, ReplacesEveryRoamingWithLocal) {
    struct Case {
        Text appData;
        Text local;
    };
    const Case cases[] = {
        {u"C:\\Users\\Kim\\AppData\\Roaming", u"C:\\Users\\Kim\\AppData\\Local"},
        {u"C:\\Users\\Roaming\\AppData\\Roaming", u"C:\\Users\\Local\\AppData\\Local"},
        {u"RoRoamingaming", u"RoLocalaming"},
        {u"C:\\Users\\Kim\\AppData\\roaming", u"C:\\Users\\Kim\\AppData\\roaming"},
        {u"", u""},
    };
    for (const auto& c : cases) {
        FakeEnvironment env;
        // The empty case leaves APPDATA unset, so an unset variable must give an empty folder.
        if (!c.appData.empty()) env.variables[u"APPDATA"] = c.appData;
        EXPECT_EQ(LocalAppDataFolder(env), c.local) << ToUtf8(c.appData);
    }
}

TEST(DeployPepperFlash, BrowserWithoutPluginFolderGetsTheWholeChainAndThreeFiles) {
    // Each suffix gets its own Rig, so the second browser starts from a clean disk.
    for (const auto& [suffix, folder] : {std::pair{kChromePepperFlash, kChrome}, std::pair{kEdgePepperFlash, kEdge}}) {
        Rig rig;
        rig.Deploy(suffix);
        ExpectNewVersionFolder(rig.disk(), folder);
        EXPECT_EQ(Below(rig.disk(), folder), kNewVersionFolder);
    }
}

// With APPDATA unset, the local folder is empty and the suffix alone names the plug-in folder. It
// therefore lands at the top of the temporary disk, and the check after it confirms the real root
// of the file system was not touched.
TEST(DeployPepperFlash, UnsetAppDataDeploysBelowTheRootOfTheDrive) {
    Rig rig;
    rig.machine.environment.variables.clear();
    rig.Deploy(kChromePepperFlash);
    ExpectNewVersionFolder(rig.disk(), "Google/Chrome/User Data/PepperFlash");
    EXPECT_FALSE(fs::exists("/Google/Chrome/User Data/PepperFlash/32.0.0.465"));
}

// Once any plug-in file is found anywhere below the folder, each such file is rewritten, other
// files keep their bytes, and no version folder is created. The other browser's folder is not
// created either.
TEST(DeployPepperFlash, EveryPluginFileAtAnyDepthIsOverwrittenAndNoVersionFolderAdded) {
    Rig rig;
    auto& disk = rig.disk();
    disk.Write(kChrome + "/31.0.0.153/pepflashplayer.dll", "old 31");
    disk.Write(kChrome + "/31.0.0.153/manifest.json", "old manifest");
    // A dot-prefixed folder and deep nesting are scanned like any other folder.
    disk.Write(kChrome + "/.hidden/deep/er/pepflashplayer.dll", "old hidden");
    disk.Write(kChrome + "/pepflashplayer.dll", "old top");
    disk.Write(kChrome + "/notes.txt", "keep");
    rig.Deploy(kChromePepperFlash);

    for (const char* dll :
         {"/31.0.0.153/pepflashplayer.dll", "/.hidden/deep/er/pepflashplayer.dll", "/pepflashplayer.dll"})
        EXPECT_EQ(disk.Read(kChrome + dll), kPluginBytes) << dll;
    // Only the plug-in file is rewritten; the manifest beside it keeps its old bytes.
    EXPECT_EQ(disk.Read(kChrome + "/31.0.0.153/manifest.json"), "old manifest");
    EXPECT_EQ(disk.Read(kChrome + "/notes.txt"), "keep");
    EXPECT_FALSE(fs::exists(disk / (kChrome + "/32.0.0.465")));
    EXPECT_FALSE(fs::exists(disk / kEdge));
}

// Other cases, extra suffixes and extra prefixes do not match. Since no file matches, the scan
// finds nothing and a new version folder is added.
TEST(DeployPepperFlash, OnlyTheExactNameIsReplaced) {
    Rig rig;
    auto& disk = rig.disk();
    const char* const others[] = {"/a/PepFlashPlayer.dll", "/b/pepflashplayer.DLL", "/c/pepflashplayer.dll.bak",
                                  "/d/xpepflashplayer.dll"};
    for (const char* other : others) disk.Write(kChrome + other, "other");
    // A folder that carries the plug-in's name is descended into rather than overwritten.
    disk.MakeFolder(kChrome + "/e/pepflashplayer.dll");  // a folder of that name is scanned, not written
    rig.Deploy(kChromePepperFlash);

    for (const char* other : others) EXPECT_EQ(disk.Read(kChrome + other), "other") << other;
    EXPECT_TRUE(fs::is_directory(disk / (kChrome + "/e/pepflashplayer.dll")));
    ExpectNewVersionFolder(disk, kChrome);
}

// The second run finds the first run's plug-in file and rewrites only that file. The edited
// manifest stays, and Below shows that no second folder appeared.
TEST(DeployPepperFlash, SecondRunOverwritesTheFirstRunsPluginInPlace) {
    Rig rig;
    rig.Deploy(kEdgePepperFlash);
    rig.disk().Write(kEdge + "/32.0.0.465/pepflashplayer.dll", "stale");
    rig.disk().Write(kEdge + "/32.0.0.465/manifest.json", "edited");
    rig.Deploy(kEdgePepperFlash);
    EXPECT_EQ(rig.disk().Read(kEdge + "/32.0.0.465/pepflashplayer.dll"), kPluginBytes);
    EXPECT_EQ(rig.disk().Read(kEdge + "/32.0.0.465/manifest.json"), "edited");
    EXPECT_EQ(Below(rig.disk(), kEdge), kNewVersionFolder);
}

// Counts the folders listed and the files written, by the POSIX path they name.
class CountingFileSystem : public IFileSystem {
public:
    // Wraps the real file system and passes every call through, counting only writes and listings.
    explicit CountingFileSystem(PosixFileSystem& inner) : inner_(inner) {}
    bool FileExists(const Text& p) override { return inner_.FileExists(p); }
    bool DirectoryExists(const Text& p) override { return inner_.DirectoryExists(p); }
    bool ForceDirectories(const Text& p) override { return inner_.ForceDirectories(p); }
    void WriteFile(const Text& p, std::span<const std::byte> bytes) override {
        // Keys are canonical paths, so a file reached through several links counts under a single
        // key. fs::canonical throws when the path does not exist, so this counter only fits writes
        // to files that already exist.
        ++writes[fs::canonical(inner_.NativePath(p)).string()];
        inner_.WriteFile(p, bytes);
    }
    std::optional<std::vector<DirEntry>> ListDirectory(const Text& p) override {
        // The listing is counted before it is delegated, so a listing that fails is counted too.
        ++listings[fs::canonical(inner_.NativePath(p)).string()];
        return inner_.ListDirectory(p);
    }
    std::optional<FolderId> GetFolderId(const Text& p) override { return inner_.GetFolderId(p); }
    std::map<std::string, int> writes;
    std::map<std::string, int> listings;

private:
    PosixFileSystem& inner_;
};

TEST(DeployPepperFlash, FolderLinksAreEnteredOnceEvenWhenTheyLeadBack) {
    Rig rig;
    CountingFileSystem counting(rig.machine.files);
    // The swap happens before Deploy because Deploy builds the services from the ports at call
    // time.
    rig.ports.files = &counting;
    auto& disk = rig.disk();
    disk.Write(kChrome + "/31.0.0.1/pepflashplayer.dll", "old");
    disk.Write("Elsewhere/pepflashplayer.dll", "linked");
    fs::create_directory_symlink(disk / kChrome, disk / (kChrome + "/31.0.0.1/back-to-top"));
    fs::create_directory_symlink(disk / (kChrome + "/31.0.0.1"), disk / (kChrome + "/again"));
    fs::create_directory_symlink(disk / "Elsewhere", disk / (kChrome + "/elsewhere"));
    rig.Deploy(kChromePepperFlash);

    EXPECT_EQ(disk.Read(kChrome + "/31.0.0.1/pepflashplayer.dll"), kPluginBytes);
    EXPECT_EQ(disk.Read("Elsewhere/pepflashplayer.dll"), kPluginBytes);
    EXPECT_FALSE(fs::exists(disk / (kChrome + "/32.0.0.465")));
    // The expected paths are canonicalized the same way the counter builds its keys.
    const auto real = [&](const std::string& relative) { return fs::canonical(disk / relative).string(); };
    EXPECT_EQ(counting.writes, (std::map<std::string, int>{{real(kChrome + "/31.0.0.1/pepflashplayer.dll"), 1},
                                                           {real("Elsewhere/pepflashplayer.dll"), 1}}));
    EXPECT_EQ(counting.listings, (std::map<std::string, int>{
                                     {real(kChrome), 1}, {real(kChrome + "/31.0.0.1"), 1}, {real("Elsewhere"), 1}}));
}

// The first failure throws Error and stops the deployment. Files written before it stay on the
// disk.
TEST(DeployPepperFlash, FirstFailureEndsTheDeploymentKeepingWhatWasWritten) {
    struct Case {
        const char* name;
        void (*prepare)(Machine&);
        std::set<std::string> left;  // below Chrome's plug-in folder afterwards
    };
    const Case cases[] = {
        {"plug-in in use (read-only)",
         [](Machine& m) {
             // The only plug-in file is read-only, so rewriting it fails. Nothing else is written
             // and no version folder appears.
             m.disk.Write(kChrome + "/31.0.0.1/pepflashplayer.dll", "old");
             ::chmod((m.disk / (kChrome + "/31.0.0.1/pepflashplayer.dll")).c_str(), 0444);
         },
         {"31.0.0.1/", "31.0.0.1/pepflashplayer.dll"}},
        {"manifest resource missing",
         [](Machine& m) {
             // Only the manifest.json resource is missing. The differently cased names are still
             // found, as the expected entries show: the plug-in and the fingerprint are written,
             // then the deployment stops at the third file.
             m.resources = FakeResources();
             m.resources.Set(u"RESOURCE_FLASHDLL", kPluginBytes);
             m.resources.Set(u"Manifest1", kFingerprintBytes);
         },
         {"32.0.0.465/", "32.0.0.465/pepflashplayer.dll", "32.0.0.465/manifest.fingerprint"}},
    };
    for (const auto& c : cases) {
        Rig rig;
        c.prepare(rig.machine);
        EXPECT_THROW(rig.Deploy(kChromePepperFlash), Error) << c.name;
        EXPECT_EQ(Below(rig.disk(), kChrome), c.left) << c.name;
    }
}

// A file where the plug-in folder should be gives OsError, and the file keeps its bytes.
TEST(DeployPepperFlash, PluginFolderThatIsAFileFailsWithoutWriting) {
    Rig rig;
    rig.disk().Write(kChrome, "not a folder");
    EXPECT_THROW(rig.Deploy(kChromePepperFlash), OsError);
    EXPECT_EQ(rig.disk().Read(kChrome), "not a folder");
}

// A folder with mode 0 cannot be listed. It is skipped instead of ending the deployment. Because
// root could still list it, the check runs in a child process that gives up root.
TEST(DeployPepperFlash, FolderThatCannotBeListedIsSkipped) {
    Rig rig;
    auto& disk = rig.disk();
    disk.Write(kChrome + "/locked/pepflashplayer.dll", "old locked");
    disk.Write(kEdge + "/locked/pepflashplayer.dll", "old locked");
    disk.Write(kEdge + "/31.0.0.1/pepflashplayer.dll", "old");
    // Called before the two folders are locked and root is dropped.
    disk.OpenToAll();
    ::chmod((disk / (kChrome + "/locked")).c_str(), 0);
    ::chmod((disk / (kEdge + "/locked")).c_str(), 0);
    const auto child = [&] {
        // Exit code 2 marks a child that could not give up root, which differs from a failed check
        // (code 1).
        if (!GiveUpRoot()) _exit(2);
        // The first browser's only plug-in file sits in the locked folder, so nothing is found and
        // a version folder is added.
        rig.Deploy(kChromePepperFlash);  // nothing found: a version folder is added
        // The second browser's readable plug-in file is found and rewritten, so no version folder
        // is added.
        rig.Deploy(kEdgePepperFlash);    // the readable one is replaced
        const bool chrome = Below(disk, kChrome).count("32.0.0.465/manifest.json") == 1;
        const bool edge = disk.Read(kEdge + "/31.0.0.1/pepflashplayer.dll") == kPluginBytes &&
                          !fs::exists(disk / (kEdge + "/32.0.0.465"));
        // Failures inside the death-test child do not reach the parent, so the result travels in
        // the exit code and the details go to stderr.
        if (!chrome || !edge) fprintf(stderr, "chrome %d edge %d\n", chrome, edge);
        _exit(chrome && edge ? 0 : 1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace orlune
