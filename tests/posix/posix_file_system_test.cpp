// PosixFileSystem on real temporary folders: path mapping, existence tests, folder creation, atomic
// replacement, listings with their attributes, folder identity.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <map>
#include <string>
#include <vector>

#include "core/platform/errors.h"
#include "frontends/posix/posix_file_system.h"
#include "tests/posix/temp_folder.h"

namespace orlune {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Test paths are written as UTF-8 literals and converted to the Text that the file system takes.
Text T(const std::string& utf8) { return FromUtf8(utf8); }

// Views the characters of s as bytes without copying them, for WriteFile's byte-span argument. The
// view is only valid while s lives.
std::span<const std::byte> Bytes(std::string_view s) { return std::as_bytes(std::span(s.data(), s.size())); }

// The OsError code WriteFile throws; 0 when it does not throw.
std::uint32_t WriteError(IFileSystem& files, const Text& path, std::string_view bytes) {
    try {
        files.WriteFile(path, Bytes(bytes));
    } catch (const OsError& e) {
        return e.Code();
    }
    return 0;
}

TEST(PosixFileSystemPaths, MapWindowsPathsOntoTheRoot) {
    struct Case {
        const char* root;
        Text path;
        const char* native;
    };
    const Case cases[] = {
        {"", u"C:\\Windows\\SysWOW64", "/Windows/SysWOW64"},
        {"", u"/tmp/a\\b/", "/tmp/a/b"},
        {"", u"a\\.\\b\\..\\c", "a/c"},
        {"", u"..\\a", "../a"},
        {"", u"\\..\\etc", "/etc"},
        {"", u"D:", "/"},
        {"", u"Flash64.ocx", "Flash64.ocx"},
        {"", u"C:\\Program Files\\Orlune Map\\", "/Program Files/Orlune Map"},
        {"", u"/tmp/\uD55C\uAE00", "/tmp/\xED\x95\x9C\xEA\xB8\x80"},
        {"", u"", ""},
        {"/r", u"C:\\Windows", "/r/Windows"},
        {"/r/", u"\\Google\\Chrome\\User Data", "/r/Google/Chrome/User Data"},
        {"/r", u"relative\\x", "/r/relative/x"},
        {"/r", u"C:\\..\\..\\etc\\passwd", "/r/etc/passwd"},
        {"/r", u"C:\\", "/r"},
        {"/r", Text(u"a\0b", 3), ""},
    };
    // Each case gets a new PosixFileSystem, since the root is fixed at construction. A failure
    // prints the root and the path.
    for (const auto& c : cases)
        EXPECT_EQ(PosixFileSystem(c.root).NativePath(c.path), c.native) << c.root << " " << ToUtf8(c.path);
}

TEST(PosixFileSystem, TellsFilesFromFolders) {
    TempFolder t;
    t.Write("file", "x");
    t.MakeFolder("folder");
    // Links are resolved: one to a file counts as a file, one to a folder counts as a folder, and
    // a dangling one counts as neither.
    fs::create_symlink(t / "file", t / "link-to-file");
    fs::create_symlink(t / "folder", t / "link-to-folder");
    fs::create_symlink(t / "missing", t / "dangling");
    struct Case {
        const char* path;
        bool file;
        bool folder;
    };
    // A path that goes on below a file names nothing. A folder with a trailing backslash is still
    // a folder.
    const Case cases[] = {
        {"\\file", true, false},           {"\\folder", false, true},    {"\\link-to-file", true, false},
        {"\\link-to-folder", false, true}, {"\\dangling", false, false}, {"\\missing", false, false},
        {"\\file\\below", false, false},   {"\\folder\\", false, true},
    };
    // Rooted at the temporary folder, so \file reaches the file written above.
    PosixFileSystem files(t.path().string());
    for (const auto& c : cases) {
        EXPECT_EQ(files.FileExists(T(c.path)), c.file) << c.path;
        EXPECT_EQ(files.DirectoryExists(T(c.path)), c.folder) << c.path;
    }
    // The empty path maps to an empty native path, which names neither kind.
    EXPECT_FALSE(files.FileExists(u""));
    EXPECT_FALSE(files.DirectoryExists(u""));
}

TEST(PosixFileSystem, ForceDirectoriesCreatesTheWholeChain) {
    TempFolder t;
    t.Write("file", "x");
    PosixFileSystem files(t.path().string());
    // One call makes every missing level of the chain, from Windows down to Flash.
    EXPECT_TRUE(files.ForceDirectories(u"C:\\Windows\\SysWOW64\\Macromed\\Flash"));
    EXPECT_TRUE(fs::is_directory(t / "Windows/SysWOW64/Macromed/Flash"));
    EXPECT_TRUE(files.ForceDirectories(u"C:\\Windows\\SysWOW64"));  // already there

    // A file in the way fails the call, whether it sits above the wanted folder or is the wanted
    // path itself.
    EXPECT_FALSE(files.ForceDirectories(u"\\file\\sub\\folder"));
    EXPECT_FALSE(files.ForceDirectories(u"\\file"));
    EXPECT_FALSE(files.ForceDirectories(u""));
    // The tree shows that the failing calls made nothing, not even a partial folder beside the
    // file.
    EXPECT_EQ(t.Tree(), (std::set<std::string>{"Windows/", "Windows/SysWOW64/", "Windows/SysWOW64/Macromed/",
                                               "Windows/SysWOW64/Macromed/Flash/", "file"}));
}

TEST(PosixFileSystem, WriteFileCreatesAndReplacesWholeLeavingNothingBeside) {
    TempFolder t;
    PosixFileSystem files(t.path().string());
    // The mapping folds the .. away, so dir need not exist and is never created, as the final tree
    // shows.
    files.WriteFile(u"\\dir\\..\\Flash.ocx", Bytes("a longer first content"));
    EXPECT_EQ(t.Read("Flash.ocx"), "a longer first content");
    files.WriteFile(u"C:\\Flash.ocx", Bytes("short"));
    EXPECT_EQ(t.Read("Flash.ocx"), "short");
    // An empty span still creates the file, with no bytes in it.
    files.WriteFile(u"\\empty", {});
    EXPECT_EQ(t.Read("empty"), "");
    // Nothing lies beside the two files, so no working file is left behind by the replacements.
    EXPECT_EQ(t.Tree(), (std::set<std::string>{"Flash.ocx", "empty"}));
}

TEST(PosixFileSystem, ReplacedFileKeepsItsPermissionsAndLinksKeepTheirTarget) {
    TempFolder t;
    t.Write("real/pepflashplayer.dll", "old");
    ::chmod((t / "real/pepflashplayer.dll").c_str(), 0640);
    fs::create_symlink(t / "real/pepflashplayer.dll", t / "link.dll");
    PosixFileSystem files(t.path().string());

    // Writing through the link changes the linked file, and the link itself stays a link.
    files.WriteFile(u"\\link.dll", Bytes("new"));
    EXPECT_TRUE(fs::is_symlink(t / "link.dll"));
    EXPECT_EQ(t.Read("real/pepflashplayer.dll"), "new");
    struct stat st {};
    ASSERT_EQ(::stat((t / "real/pepflashplayer.dll").c_str(), &st), 0);
    // Only the permission bits are compared. The replaced file keeps 0640 instead of getting a
    // default mode.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // Nothing new appears in the folder of the link or in the folder of its target.
    EXPECT_EQ(t.Tree(), (std::set<std::string>{"link.dll", "real/", "real/pepflashplayer.dll"}));
}

TEST(PosixFileSystem, ReadOnlyFileIsNotReplacedEvenByRoot) {
    TempFolder t;
    t.Write("Flash.ocx", "old");
    ::chmod((t / "Flash.ocx").c_str(), 0444);
    PosixFileSystem files(t.path().string());
    // This runs without GiveUpRoot, so EACCES must come even when the test runs as root, for whom
    // permission bits do not hold back the kernel. The cast matches the unsigned code that
    // WriteError returns.
    EXPECT_EQ(WriteError(files, u"\\Flash.ocx", "new"), static_cast<std::uint32_t>(EACCES));
    EXPECT_EQ(t.Read("Flash.ocx"), "old");
    EXPECT_EQ(t.Tree(), (std::set<std::string>{"Flash.ocx"}));
}

TEST(PosixFileSystem, WriteFileFailuresThrowTheOsErrorAndCreateNothing) {
    TempFolder t;
    t.Write("file", "x");
    t.MakeFolder("folder");
    struct Case {
        Text path;
        int code;
    };
    // Each code is the one the OS reports for that kind of path. The empty path, which maps to
    // nothing, gives ENOENT.
    const Case cases[] = {
        {u"\\missing\\Flash.ocx", ENOENT},
        {u"\\folder", EISDIR},
        {u"\\file\\Flash.ocx", ENOTDIR},
        {u"", ENOENT},
    };
    PosixFileSystem files(t.path().string());
    for (const auto& c : cases)
        EXPECT_EQ(WriteError(files, c.path, "bytes"), static_cast<std::uint32_t>(c.code)) << ToUtf8(c.path);
    // After all four failures only the two prepared entries remain.
    EXPECT_EQ(t.Tree(), (std::set<std::string>{"file", "folder/"}));
}

TEST(PosixFileSystem, WriteThatFailsPartWayLeavesTheOldFileWhole) {
    TempFolder t;
    t.Write("Flash.ocx", "the old control");
    // 64 KiB is sixteen times the 4 KiB limit set in the child, so the write must fail partway.
    const std::string big(64 * 1024, 'n');
    // A file-size limit makes the write fail after 4 KiB, as a full disk would.
    const auto child = [&] {
        // Going past the limit would otherwise raise SIGXFSZ and kill the child. With the signal
        // ignored, the write fails with EFBIG instead.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit binds only this child process, which EXPECT_EXIT runs apart from the other
        // tests.
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        PosixFileSystem files(t.path().string());
        const auto code = WriteError(files, u"\\Flash.ocx", big);
        const bool whole = t.Read("Flash.ocx") == "the old control";
        const bool alone = t.Tree() == std::set<std::string>{"Flash.ocx"};
        // All three checks run in the child, because only its exit code comes back to the parent.
        if (code != EFBIG || !whole || !alone) {
            fprintf(stderr, "code %u, old file whole %d, nothing beside %d\n", code, whole, alone);
            // _exit hands the verdict to EXPECT_EXIT as the exit code. A 1 means failure,
            // explained by the line written to stderr just above.
            _exit(1);
        }
        _exit(0);
    };
    // Any stderr output is accepted; only exit code 0 passes.
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

// Fault injection: each step of the replacement failing as a full disk, a read-only or busy file system
// would make it fail.
TEST(PosixFileSystem, AStepThatFailsLeavesTheOldFileWholeAndNothingBeside) {
    using Step = PosixFileSystem::WriteStep;
    struct Case {
        const char* name;
        Step step;
        int code;
    };
    // Each case makes one step fail, with an errno that fits the situation named in the case.
    const Case cases[] = {
        {"create on a read-only file system", Step::Create, EROFS},
        {"write on a full disk", Step::Write, ENOSPC},
        {"flush that fails", Step::Sync, EIO},
        {"close reporting a lost write", Step::Close, EDQUOT},
        {"rename over a busy file", Step::Rename, EBUSY},
    };
    for (const auto& c : cases) {
        // Each case runs twice: once replacing an existing file and once creating one that did not
        // exist.
        for (const bool existing : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (existing ? ", replacing" : ", creating"));
            TempFolder t;
            if (existing) t.Write("Flash.ocx", "the old control");
            PosixFileSystem files(t.path().string());
            std::vector<Step> steps;
            // The injector sees every step in order. It returns an errno to fail that step, or 0
            // to let it go on.
            files.SetFaultInjector([&](Step step) {
                steps.push_back(step);
                return step == c.step ? c.code : 0;
            });
            EXPECT_EQ(WriteError(files, u"\\Flash.ocx", "the new control"), static_cast<std::uint32_t>(c.code));
            // The failing step is the last one recorded, so no later step is tried after a
            // failure.
            EXPECT_EQ(steps.back(), c.step);
            if (existing) {
                EXPECT_EQ(t.Read("Flash.ocx"), "the old control");
                EXPECT_EQ(t.Tree(), std::set<std::string>{"Flash.ocx"});
            } else {
                // When creating, a failure leaves the folder empty: no half-written file under
                // either name.
                EXPECT_EQ(t.Tree(), std::set<std::string>{});
            }
        }
    }
}

TEST(PosixFileSystem, FlushesTheFileBeforeTheRenameAndTheFolderAfterIt) {
    using Step = PosixFileSystem::WriteStep;
    TempFolder t;
    t.Write("Flash.ocx", "old");
    PosixFileSystem files(t.path().string());
    std::vector<Step> steps;
    files.SetFaultInjector([&](Step step) {
        steps.push_back(step);
        return step == Step::SyncFolder ? EIO : 0;  // too late to fail: the new file is in place
    });
    // This is called outside WriteError, so if the injected SyncFolder error were thrown, the test
    // would fail with it.
    files.WriteFile(u"\\Flash.ocx", Bytes("new"));
    EXPECT_EQ(steps,
              (std::vector<Step>{Step::Create, Step::Write, Step::Sync, Step::Close, Step::Rename, Step::SyncFolder}));
    EXPECT_EQ(t.Read("Flash.ocx"), "new");
    EXPECT_EQ(t.Tree(), std::set<std::string>{"Flash.ocx"});
}

TEST(PosixFileSystem, FolderWithoutWritePermissionKeepsItsFile) {
    TempFolder t;
    t.Write("locked/Flash.ocx", "old");
    // mkdtemp makes the folder private to its owner. Opening it to all lets nobody reach the
    // locked folder inside.
    t.OpenToAll();
    ::chmod((t / "locked").c_str(), 0555);
    const auto child = [&] {
        // Exit code 2 marks a child that could not give up root, set apart from one whose checks
        // failed (1).
        if (!test::GiveUpRoot()) _exit(2);
        PosixFileSystem files(t.path().string());
        // The folder allows only reading and searching (0555), while the file stays writable (0666
        // from OpenToAll), so the EACCES comes from the folder.
        const auto code = WriteError(files, u"\\locked\\Flash.ocx", "new");
        const bool whole = t.Read("locked/Flash.ocx") == "old";
        const bool alone = t.Tree() == std::set<std::string>{"locked/", "locked/Flash.ocx"};
        _exit(code == EACCES && whole && alone ? 0 : 1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

TEST(PosixFileSystem, ListingShowsHiddenEntriesLinksAndFolders) {
    TempFolder t;
    t.Write("top/file.dll", "x");
    t.Write("top/.hidden", "x");
    t.Write("top/\xED\x95\x9C.dll", "x");
    t.MakeFolder("top/sub");
    t.MakeFolder("top/.hiddendir");
    fs::create_symlink(t / "top/sub", t / "top/link-to-folder");
    fs::create_symlink(t / "top/file.dll", t / "top/link-to-file");
    // A link that leads nowhere is still listed.
    fs::create_symlink(t / "nowhere", t / "top/dangling");

    PosixFileSystem files(t.path().string());
    const auto entries = files.ListDirectory(u"C:\\top");
    ASSERT_TRUE(entries);
    std::map<Text, std::uint32_t> got;
    // Names are keyed to their attributes. entries->size() is checked afterwards, because a map
    // would merge repeated names.
    for (const auto& e : *entries) got[e.name] = e.attributes;
    // The listing keeps . and .., marks names starting with a dot as hidden, and marks every link
    // as a reparse point, adding the directory attribute when the link leads to a folder. The
    // UTF-8 name comes back as UTF-16.
    const std::map<Text, std::uint32_t> expected{
        {u".", kAttrDirectory},
        {u"..", kAttrDirectory},
        {u"file.dll", 0},
        {u".hidden", kAttrHidden},
        {u"\uD55C.dll", 0},
        {u"sub", kAttrDirectory},
        {u".hiddendir", kAttrDirectory | kAttrHidden},
        {u"link-to-folder", kAttrDirectory | kAttrReparsePoint},
        {u"link-to-file", kAttrReparsePoint},
        {u"dangling", kAttrReparsePoint},
    };
    EXPECT_EQ(got, expected);
    EXPECT_EQ(entries->size(), expected.size());
}

TEST(PosixFileSystem, WhatCannotBeListedGivesNoListing) {
    TempFolder t;
    t.Write("file", "x");
    PosixFileSystem files(t.path().string());
    // A missing path, a file and the empty path all give no listing.
    for (const Text& path : {Text(u"\\missing"), Text(u"\\file"), Text()})
        EXPECT_FALSE(files.ListDirectory(path)) << ToUtf8(path);
}

TEST(PosixFileSystem, FolderWithoutReadPermissionGivesNoListing) {
    TempFolder t;
    t.Write("locked/secret", "x");
    t.OpenToAll();
    ::chmod((t / "locked").c_str(), 0);
    const auto child = [&] {
        if (!test::GiveUpRoot()) _exit(2);
        PosixFileSystem files(t.path().string());
        // Root can list a folder with mode 0, hence the child that gives up root. The top folder
        // must still list, so only the locked one is refused.
        _exit(!files.ListDirectory(u"\\locked") && files.ListDirectory(u"\\") ? 0 : 1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

TEST(PosixFileSystem, FolderIdIsTheSameThroughALinkAndNoneForAFile) {
    TempFolder t;
    t.MakeFolder("a");
    t.MakeFolder("b");
    t.Write("file", "x");
    fs::create_symlink(t / "a", t / "link");
    PosixFileSystem files(t.path().string());
    const auto a = files.GetFolderId(u"\\a");
    ASSERT_TRUE(a);
    // GetFolderId follows the link and gives the same id as the folder it leads to, while b,
    // another folder, gets a different one.
    EXPECT_EQ(files.GetFolderId(u"\\link"), a);
    EXPECT_NE(files.GetFolderId(u"\\b"), a);
    // A file and a missing path both give no id.
    EXPECT_FALSE(files.GetFolderId(u"\\file"));
    EXPECT_FALSE(files.GetFolderId(u"\\missing"));
}

}  // namespace
}  // namespace orlune
