/*
 * Implements the Windows file queries and writes behind IFileSystem. The existence tests follow
 * links: TargetAttributes opens a reparse point to read the attributes of what it points at.
 * WriteFile writes into a uniquely named temporary file beside the target, flushes it and moves it
 * over the target, so the target name is replaced in one step. ListDirectory enumerates with
 * FindFirstFileW and FindNextFileW, and GetFolderId names a folder by its volume serial number and
 * file index.
 */
#include "frontends/win32/files_win.h"

#include "frontends/win32/win_api.h"
#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <vector>

#include "frontends/win32/unique_handle.h"
#include "frontends/win32/wide.h"
#include "frontends/win32/win_error.h"

namespace orlune {
namespace {

// Attributes of what path names, links followed; nullopt when it does not exist or cannot be read.
std::optional<DWORD> TargetAttributes(const Text& path) {
    if (!IsZeroFree(path) || path.empty()) return std::nullopt;
    const std::wstring wide = ToWide(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    // Without the reparse-point bit the attributes already describe the target itself.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return attributes;
    // Backup semantics let a folder be opened and the open follows the link; read-attributes
    // access and full sharing keep it from conflicting with other users of the file.
    KernelHandle target(CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!target) return std::nullopt;  // a broken link
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(target.get(), &info)) return std::nullopt;
    return info.dwFileAttributes;
}

Text FullPath(const std::wstring& path) {
    // With no buffer GetFullPathNameW returns the size needed including the terminating zero; a
    // result below the buffer size is the written length without it. Retrying covers a full name
    // that changes length between the calls, as with a change of the current directory.
    DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    for (int attempt = 0; attempt < 4 && size != 0; ++attempt) {
        std::vector<wchar_t> buffer(size);
        const DWORD length = GetFullPathNameW(path.c_str(), size, buffer.data(), nullptr);
        if (length < size) return FromWide(buffer.data(), length);
        size = length;
    }
    // When the first call fails or four tries do not fit, the path is used unchanged.
    return FromWide(path);
}

// A name for the temporary file beside target, unique within this process and distinct across processes.
std::wstring TemporaryPathFor(const std::wstring& target) {
    // The counter is shared by all threads and the process id separates processes, e.g. target
    // "a.txt" in process 1200 first gets "a.txt.1200-1.tmp".
    static std::atomic<unsigned> counter{0};
    return target + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter) + L".tmp";
}

void WriteAll(HANDLE file, std::span<const std::byte> bytes, const std::string& what) {
    // WriteFile takes a DWORD count, so the bytes go out in pieces of at most 1 GiB; e.g. 3.5 GiB
    // takes four full writes, more when a write is short, as the loop resumes where the last one
    // stopped.
    constexpr std::size_t kChunk = 1u << 30;
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min(bytes.size(), kChunk));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr)) ThrowLastError(what);
        // A successful write of zero bytes would make no progress and loop for ever, so it is
        // reported as a write fault.
        if (written == 0) ThrowOsError(ERROR_WRITE_FAULT, what);
        bytes = bytes.subspan(written);
    }
}

}  // namespace

bool WinFileSystem::FileExists(const Text& path) {
    const auto attributes = TargetAttributes(path);
    // A missing or unreadable path is neither a file nor a folder.
    return attributes && (*attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool WinFileSystem::DirectoryExists(const Text& path) {
    const auto attributes = TargetAttributes(path);
    return attributes && (*attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool WinFileSystem::ForceDirectories(const Text& path) {
    if (!IsZeroFree(path) || path.empty()) return false;
    // SHCreateDirectoryExW takes full paths only; a rooted path such as "\a\b" is on the current drive.
    const Text full = FullPath(ToWide(path));
    // Its result is not used: success is judged by the folder existing afterwards, which also
    // holds for a folder that was already there.
    SHCreateDirectoryExW(nullptr, ToWide(full).c_str(), nullptr);
    return DirectoryExists(full);
}

void WinFileSystem::WriteFile(const Text& path, std::span<const std::byte> bytes) {
    const std::string what = "cannot write " + ToUtf8(path);
    if (path.empty()) throw Error("cannot write a file without a name");
    const std::wstring target = ToWideZ(path);
    // A read-only file is not replaced, as a write in place would not be (MoveFileExW alone would replace
    // it on some systems).
    const DWORD existing = GetFileAttributesW(target.c_str());
    if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY) != 0 &&
        (existing & FILE_ATTRIBUTE_DIRECTORY) == 0)
        ThrowOsError(ERROR_ACCESS_DENIED, what);
    const std::wstring temporary = TemporaryPathFor(target);
    KernelHandle file(
        CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) ThrowLastError(what);
    try {
        WriteAll(file.get(), bytes, what);
        // Flushing before the move puts the data on disk before the target's name points at it.
        if (!FlushFileBuffers(file.get())) ThrowLastError(what);
        // The handle was opened without delete sharing, so it is closed before the file is moved.
        file.reset();
        if (!MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            ThrowLastError(what);
    } catch (...) {
        file.reset();
        DeleteFileW(temporary.c_str());
        throw;
    }
}

std::optional<std::vector<DirEntry>> WinFileSystem::ListDirectory(const Text& folder) {
    if (!IsZeroFree(folder)) return std::nullopt;
    Text pattern = folder;
    // A separator is added only when missing, e.g. "C:\data" and "C:\data\" both give the pattern
    // "C:\data\*".
    if (pattern.empty() || (pattern.back() != u'\\' && pattern.back() != u'/')) pattern += u'\\';
    pattern += u'*';
    WIN32_FIND_DATAW data{};
    FindHandle listing(FindFirstFileW(ToWide(pattern).c_str(), &data));
    if (!listing) {
        // A folder without entries (a drive's root can have no "." and ".."): listed, nothing in it.
        if (GetLastError() == ERROR_FILE_NOT_FOUND && DirectoryExists(folder)) return std::vector<DirEntry>{};
        return std::nullopt;
    }
    std::vector<DirEntry> entries;
    do {
        // cFileName is a fixed array of MAX_PATH units, so the name is read with that bound.
        entries.push_back(DirEntry{FromWideBounded(data.cFileName, MAX_PATH), data.dwFileAttributes});
    } while (FindNextFileW(listing.get(), &data));
    return entries;
}

std::optional<FolderId> WinFileSystem::GetFolderId(const Text& folder) {
    if (!IsZeroFree(folder) || folder.empty()) return std::nullopt;
    KernelHandle handle(CreateFileW(ToWide(folder).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle.get(), &info)) return std::nullopt;
    // A file opened under this name is not a folder, so it has no folder id.
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return std::nullopt;
    // The 64-bit index joins its high and low halves, e.g. high 1 and low 5 give 0x100000005; with
    // the volume serial it identifies the folder whatever path reached it.
    return FolderId{info.dwVolumeSerialNumber,
                    (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

}  // namespace orlune
