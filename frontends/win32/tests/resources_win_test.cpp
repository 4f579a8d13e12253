/*
 * Tests WinResources and WinVersionInfo against the resources linked into the test program and
 * into resource_sample.exe. A payload found by name must match, byte for byte, the file in the
 * payloads folder next to the test program. Version checks read the fixed file version.
 * ProgramResources loads resource_sample.exe as a data file and checks three things: its manifest,
 * its icons, and that it carries the same payloads and version as the test program.
 */
#include "frontends/win32/win_api.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "frontends/win32/command_line_win.h"
#include "core/platform/errors.h"
#include "frontends/win32/resources_win.h"
#include "frontends/win32/version_info_win.h"
#include "frontends/win32/wide.h"
#include "frontends/win32/tests/win_test_support.h"

namespace orlune {
namespace {

// Copying the bytes into a vector lets == compare contents instead of span addresses.
std::vector<std::byte> Copy(std::span<const std::byte> bytes) { return {bytes.begin(), bytes.end()}; }

// Names that differ only in letter case must find the same payload.
TEST(WinResources, PayloadsReadBackByteForByteWhateverTheCaseOfTheName) {
    WinResources resources;
    const Text payloads = wintest::SelfFolder() + u"payloads\\";
    struct Case {
        Text name;
        Text file;
    } cases[] = {
        {u"Resource_flash", payloads + u"Flash.ocx"},
        {u"RESOURCE_FLASH", payloads + u"Flash.ocx"},
        {u"Resource_flashdll", payloads + u"pepflashplayer.dll"},
        {u"manifest1", payloads + u"manifest.fingerprint"},
        {u"Manifest2", payloads + u"manifest.json"},
    };
    for (const auto& c : cases) {
        const auto bytes = resources.Find(c.name);
        EXPECT_GT(bytes.size(), 0u);
        EXPECT_TRUE(Copy(bytes) == wintest::ReadBytes(c.file)) << wintest::U8(c.name);
    }
    EXPECT_EQ(resources.Find(u"manifest1").size(), 66u);
}

TEST(WinResources, UnknownNamesThrow) {
    WinResources resources;
    // An unknown name, an empty name, the numeric "#1" form and a name with an embedded zero must
    // all throw. The last is 16 characters long, so the zero and the x belong to the name instead
    // of cutting it to Resource_flash.
    for (const Text& name : {Text(u"Resource_flash2"), Text(u""), Text(u"#1"), Text(u"Resource_flash\0x", 16)})
        EXPECT_THROW(resources.Find(name), Error) << wintest::U8(name);
}

TEST(WinVersionInfo, ReadsTheFixedFileVersion) {
    WinVersionInfo versions;
    using Version = std::array<std::uint16_t, 4>;
    EXPECT_EQ(versions.FileVersion(wintest::SelfPath()), (Version{1, 0, 0, 0}));
    // A file without a version resource gives no version, and so do a missing file and an empty
    // name.
    EXPECT_EQ(versions.FileVersion(wintest::SelfFolder() + u"win32_idle.exe"), std::nullopt) << "no version resource";
    EXPECT_EQ(versions.FileVersion(wintest::SelfFolder() + u"missing.exe"), std::nullopt);
    EXPECT_EQ(versions.FileVersion(u""), std::nullopt);
}

}  // namespace
}  // namespace orlune

namespace orlune {
namespace {

// The program's resource script, as linked into resource_sample.exe.
TEST(ProgramResources, ManifestVersionAndPayloads) {
    const Text sample = wintest::SelfFolder() + u"resource_sample.exe";
    // Loading as a data file maps the resources without running the module's code.
    HMODULE module = LoadLibraryExW(ToWide(sample).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr) << GetLastError();
    HRSRC info = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    ASSERT_NE(info, nullptr);
    const auto* data = static_cast<const char*>(LockResource(LoadResource(module, info)));
    // The resource is not zero-terminated, so its length comes from SizeofResource.
    const std::string manifest(data, SizeofResource(module, info));
    for (const char* part : {"<requestedExecutionLevel level=\"requireAdministrator\"",
                             "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"", ">true</dpiAware>"})
        EXPECT_NE(manifest.find(part), std::string::npos) << part;
    // The icon, in the sizes the shell asks for.
    for (int size : {16, 32, 48}) {
        // Each size must come back as a colour bitmap exactly that wide.
        HICON icon = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0));
        EXPECT_NE(icon, nullptr) << size;
        ICONINFO iconInfo{};
        BITMAP bitmap{};
        if (icon != nullptr && GetIconInfo(icon, &iconInfo)) {
            GetObjectW(iconInfo.hbmColor, sizeof(bitmap), &bitmap);
            EXPECT_EQ(bitmap.bmWidth, size);
            // GetIconInfo hands out bitmaps that the caller must delete.
            DeleteObject(iconInfo.hbmColor);
            DeleteObject(iconInfo.hbmMask);
        }
        if (icon != nullptr) DestroyIcon(icon);
    }

    // WinResources over another module must find the same Resource_flash bytes as the default one.
    WinResources resources(module);
    EXPECT_TRUE(Copy(resources.Find(u"Resource_flash")) == Copy(WinResources().Find(u"Resource_flash")));
    EXPECT_EQ(resources.Find(u"manifest1").size(), 66u);
    // The module is freed before the version check, which reads the file by its path.
    FreeLibrary(module);

    EXPECT_EQ(WinVersionInfo().FileVersion(sample), (std::array<std::uint16_t, 4>{1, 0, 0, 0}));
}

}  // namespace
}  // namespace orlune
