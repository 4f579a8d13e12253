/*
 * Tests WinFileSystem against real temporary folders: existence checks, creating folder chains,
 * whole-file writes, failed writes that must keep the old contents, listings with attributes, and
 * folder identity. Each test builds its files with the wintest helpers or raw Win32 calls and then
 * checks WinFileSystem's answers. Names sorts the listed names so that the order of a listing
 * never matters.
 */
#include "frontends/win32/win_api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frontends/win32/files_win.h"
#include "core/platform/errors.h"
#include "frontends/win32/unique_handle.h"
#include "frontends/win32/wide.h"
#include "frontends/win32/tests/win_test_support.h"

namespace orlune {
namespace {

using wintest::TempFolder;

// Views the string's characters as bytes without copying them, so the string must outlive the
// span.
std::span<const std::byte> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::byte*>(text.data()), text.size()};
}

std::vector<Text> Names(const std::vector<DirEntry>& entries) {
    std::vector<Text> names;
    for (const auto& entry : entries) names.push_back(entry.name);
    std::sort(names.begin(), names.end());
    return names;
}

// The cases cover a name in another letter case, a folder with a trailing backslash, a missing
// parent, the empty path and an embedded zero. Both checks must answer false for the zero case, so
// the name is not cut to "a file.txt".
TEST(WinFileSystem, ExistenceTellsFilesFromFolders) {
    TempFolder temp;
    WinFileSystem files;
    wintest::WriteBytes(temp / u"a file.txt", "x");
    ASSERT_TRUE(CreateDirectoryW(ToWide(temp / u"a folder").c_str(), nullptr));
    struct Case {
        Text path;
        bool file;
        bool folder;
    } cases[] = {
        {temp / u"a file.txt", true, false},
        {temp / u"A FILE.TXT", true, false},
        {temp / u"a folder", false, true},
        {temp / u"a folder\\", false, true},
        {temp / u"missing", false, false},
        {temp / u"missing\\deeper", false, false},
        {u"", false, false},
        {temp / u"a file.txt" + Text(1, u'\0') + u"x", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(files.FileExists(c.path), c.file) << wintest::U8(c.path);
        EXPECT_EQ(files.DirectoryExists(c.path), c.folder) << wintest::U8(c.path);
    }
}

TEST(WinFileSystem, ForceDirectoriesCreatesTheWholeChain) {
    TempFolder temp;
    WinFileSystem files;
    const Text deep = temp / u"Google\\Chrome\\User Data\\PepperFlash\\32.0.0.465";
    EXPECT_TRUE(files.ForceDirectories(deep));
    EXPECT_TRUE(files.DirectoryExists(deep));
    EXPECT_TRUE(files.ForceDirectories(deep)) << "an existing folder is success";

    wintest::WriteBytes(temp / u"plain", "x");
    // A file with the same name blocks the folder, so the answer is false, not success.
    EXPECT_FALSE(files.ForceDirectories(temp / u"plain")) << "a file in the way";
    EXPECT_FALSE(files.ForceDirectories(temp / u"plain\\below"));
}

TEST(WinFileSystem, WriteFileCreatesAndReplacesWholeFiles) {
    TempFolder temp;
    WinFileSystem files;
    const Text path = temp / u"Flash64.ocx";
    std::string payload;
    // 7 and 256 share no factor, so i * 7 % 256 runs through all 256 byte values in every 256
    // steps.
    for (int i = 0; i < 300000; ++i) payload += static_cast<char>(i * 7 % 256);  // every byte value, CR LF, ^Z
    files.WriteFile(path, Bytes(payload));
    EXPECT_EQ(wintest::ReadText(path), payload);
    // A shorter write must truncate the file, leaving nothing of the 300000 bytes behind it.
    files.WriteFile(path, Bytes("short"));
    EXPECT_EQ(wintest::ReadText(path), "short");
    // An empty span gives an empty file, not a missing one.
    files.WriteFile(path, {});
    EXPECT_EQ(wintest::ReadText(path), "");
    auto entries = files.ListDirectory(temp.path());
    ASSERT_TRUE(entries);
    EXPECT_EQ(Names(*entries), (std::vector<Text>{u".", u"..", u"Flash64.ocx"})) << "no temporary file is left";
}

// A write fails in four ways here: a read-only attribute, a handle without write or delete
// sharing, a path that is a folder, and a missing parent folder. Each must throw OsError.
TEST(WinFileSystem, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    TempFolder temp;
    WinFileSystem files;
    const Text readOnly = temp / u"read-only.ocx";
    const Text held = temp / u"held open.ocx";
    const Text folder = temp / u"a folder";
    wintest::WriteBytes(readOnly, "old read-only");
    wintest::WriteBytes(held, "old held");
    ASSERT_TRUE(CreateDirectoryW(ToWide(folder).c_str(), nullptr));
    wintest::SetAttributes(readOnly, FILE_ATTRIBUTE_READONLY);
    // Held open the way a loaded module is: no sharing for writes or deletion.
    KernelHandle holder(
        CreateFileW(ToWide(held).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holder);

    struct Case {
        Text path;
        std::string old;  // empty: nothing to compare
    } cases[] = {
        {readOnly, "old read-only"},
        {held, "old held"},
        {folder, ""},
        {temp / u"missing folder\\file.ocx", ""},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(files.WriteFile(c.path, Bytes("new bytes")), OsError) << wintest::U8(c.path);
        // The folder and missing-parent cases have no earlier contents to compare.
        if (!c.old.empty()) {
            EXPECT_EQ(wintest::ReadText(c.path), c.old) << wintest::U8(c.path);
        }
    }
    holder.reset();
    auto entries = files.ListDirectory(temp.path());
    ASSERT_TRUE(entries);
    // The listing holds exactly the entries created before the writes, so no failed write left a
    // temporary file.
    EXPECT_EQ(Names(*entries), (std::vector<Text>{u".", u"..", u"a folder", u"held open.ocx", u"read-only.ocx"}));
}

TEST(WinFileSystem, WriteFileRejectsNamesWithAZeroCharacter) {
    TempFolder temp;
    WinFileSystem files;
    const Text path = temp / u"a.txt" + Text(1, u'\0') + u".exe";
    // The name must be rejected rather than cut at the zero, which would create a.txt.
    EXPECT_THROW(files.WriteFile(path, Bytes("x")), Error);
    EXPECT_FALSE(wintest::Exists(temp / u"a.txt"));
}

TEST(WinFileSystem, ListDirectoryShowsHiddenAndSystemEntriesWithAttributes) {
    TempFolder temp;
    WinFileSystem files;
    wintest::WriteBytes(temp / u"pepflashplayer.dll", "p");
    wintest::WriteBytes(temp / u"hidden.dll", "h");
    ASSERT_TRUE(CreateDirectoryW(ToWide(temp / u"system folder").c_str(), nullptr));
    wintest::SetAttributes(temp / u"hidden.dll", FILE_ATTRIBUTE_HIDDEN);
    wintest::SetAttributes(temp / u"system folder", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN);

    // A folder path with and without a trailing backslash must list the same entries, "." and ".."
    // included.
    for (const Text& folder : {temp.path(), temp.path() + u"\\"}) {
        auto entries = files.ListDirectory(folder);
        ASSERT_TRUE(entries) << wintest::U8(folder);
        EXPECT_EQ(Names(*entries),
                  (std::vector<Text>{u".", u"..", u"hidden.dll", u"pepflashplayer.dll", u"system folder"}));
        for (const auto& entry : *entries) {
            if (entry.name == u"hidden.dll") {
                EXPECT_TRUE(entry.attributes & kAttrHidden);
            } else if (entry.name == u"pepflashplayer.dll") {
                EXPECT_FALSE(entry.attributes & (kAttrHidden | kAttrDirectory));
            } else if (entry.name == u"system folder") {
                EXPECT_TRUE(entry.attributes & kAttrDirectory);
                EXPECT_TRUE(entry.attributes & kAttrSystem);
            }
        }
    }
    // A missing path and a path naming a file both give no listing.
    EXPECT_FALSE(files.ListDirectory(temp / u"missing"));
    EXPECT_FALSE(files.ListDirectory(temp / u"pepflashplayer.dll"));
}

TEST(WinFileSystem, FolderIdsIdentifyFolders) {
    TempFolder temp;
    WinFileSystem files;
    ASSERT_TRUE(files.ForceDirectories(temp / u"a\\b"));
    const auto a = files.GetFolderId(temp / u"a");
    // "a\\b\\.." must resolve to the same id as "a", so ids identify the folder, not the spelling
    // of its path.
    const auto aAgain = files.GetFolderId(temp / u"a\\b\\..");
    const auto b = files.GetFolderId(temp / u"a\\b");
    ASSERT_TRUE(a && aAgain && b);
    EXPECT_EQ(*a, *aAgain);
    EXPECT_NE(*a, *b);
    wintest::WriteBytes(temp / u"file", "x");
    // Only folders have an id; a file or a missing path gives none.
    EXPECT_FALSE(files.GetFolderId(temp / u"file"));
    EXPECT_FALSE(files.GetFolderId(temp / u"missing"));
}

}  // namespace
}  // namespace orlune
