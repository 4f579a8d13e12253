/*
 * Implements the Windows test helpers over plain Win32 file and process calls, turning each
 * failure into an OsError through ThrowLastError. TempFolder makes a folder named from a prefix,
 * the process id and a counter shared by all instances, and its destructor removes the folder with
 * RemoveTree. ReadBytes and WriteBytes move whole files, and ReadText is ReadBytes as a
 * std::string. RunAndWait and RunningProcess both start children through the internal Start, which
 * returns the process handle for the caller to own and close.
 */
#include "frontends/win32/tests/win_test_support.h"

#include "frontends/win32/win_api.h"

#include <atomic>

#include "frontends/win32/command_line_win.h"
#include "core/platform/errors.h"
#include "frontends/win32/unique_handle.h"
#include "frontends/win32/wide.h"
#include "frontends/win32/win_error.h"

namespace orlune::wintest {

TempFolder::TempFolder(const Text& prefix) {
    wchar_t base[MAX_PATH + 1] = {};
    // GetTempPathW returns the length without the terminator, or the size it needs when the buffer
    // is too small, so a length above MAX_PATH means the path did not fit.
    const DWORD length = GetTempPathW(MAX_PATH + 1, base);
    if (length == 0 || length > MAX_PATH) ThrowLastError("GetTempPathW failed");
    // Shared by every TempFolder in the process, and atomic so folders made on different threads
    // get different numbers.
    static std::atomic<unsigned> counter{0};
    for (;;) {
        // The temporary path already ends in a backslash, so the prefix follows it directly; e.g.
        // the first folder of process 4321 ends in "orlune test 4321-1".
        path_ = FromWide(base, length) + prefix + ToText(GetCurrentProcessId()) + u"-" + ToText(++counter);
        if (CreateDirectoryW(ToWide(path_).c_str(), nullptr)) return;
        // A name already taken, e.g. by a folder left behind by an earlier process with the same
        // id, moves on to the next counter value; any other failure throws.
        if (GetLastError() != ERROR_ALREADY_EXISTS) ThrowLastError("cannot create " + ToUtf8(path_));
    }
}

TempFolder::~TempFolder() {
    // A destructor must not throw, so a folder that cannot be removed is left where it is.
    try {
        RemoveTree(path_);
    } catch (...) {
    }
}

void RemoveTree(const Text& path) {
    const std::wstring wide = ToWide(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    // A missing path is nothing to remove.
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    // Clears read-only, hidden and system, keeping only the directory bit, so the deletes below
    // are not refused.
    SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL | (attributes & FILE_ATTRIBUTE_DIRECTORY));
    // Only real directories are walked; a reparse point is not descended into.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        WIN32_FIND_DATAW data{};
        FindHandle find(FindFirstFileW((wide + L"\\*").c_str(), &data));
        if (find) {
            do {
                const std::wstring name = data.cFileName;
                if (name != L"." && name != L"..") RemoveTree(path + u"\\" + FromWide(name));
            } while (FindNextFileW(find.get(), &data));
        }
        // Closes the listing before the folder itself is removed.
        find.reset();
        // The result is ignored; the folder goes only if every entry under it was removed.
        RemoveDirectoryW(wide.c_str());
    } else {
        DeleteFileW(wide.c_str());
    }
}

std::vector<std::byte> ReadBytes(const Text& path) {
    // Shares reading and writing, so a file that another handle still holds open for writing can
    // be read.
    KernelHandle file(CreateFileW(ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
    if (!file) ThrowLastError("cannot open " + ToUtf8(path));
    LARGE_INTEGER size{};
    GetFileSizeEx(file.get(), &size);
    std::vector<std::byte> bytes(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD read = 0;
        // ReadFile may return fewer bytes than asked, so the loop repeats. Zero bytes before the
        // size taken above throws instead of looping forever.
        if (!ReadFile(file.get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &read, nullptr) ||
            read == 0)
            ThrowLastError("cannot read " + ToUtf8(path));
        done += read;
    }
    return bytes;
}

void WriteBytes(const Text& path, const std::string& bytes) {
    // CREATE_ALWAYS replaces an existing file, and no sharing is granted while it is being
    // written.
    KernelHandle file(CreateFileW(ToWide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    if (!file) ThrowLastError("cannot create " + ToUtf8(path));
    DWORD written = 0;
    // A short write counts as a failure.
    if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size())
        ThrowLastError("cannot write " + ToUtf8(path));
}

std::string ReadText(const Text& path) {
    const auto bytes = ReadBytes(path);
    // The bytes are copied as they are; their encoding is not checked.
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Any path whose attributes can be read counts, whether a file or a folder.
bool Exists(const Text& path) { return GetFileAttributesW(ToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

// A missing path gives INVALID_FILE_ATTRIBUTES and does not throw.
std::uint32_t Attributes(const Text& path) { return GetFileAttributesW(ToWide(path).c_str()); }

void SetAttributes(const Text& path, std::uint32_t attributes) {
    if (!SetFileAttributesW(ToWide(path).c_str(), attributes))
        ThrowLastError("cannot set attributes of " + ToUtf8(path));
}

void Copy(const Text& from, const Text& to) {
    // FALSE lets the copy overwrite an existing target.
    if (!CopyFileW(ToWide(from).c_str(), ToWide(to).c_str(), FALSE))
        ThrowLastError("cannot copy " + ToUtf8(from) + " to " + ToUtf8(to));
}

// A null module stands for the running executable.
Text SelfPath() { return ModulePath(nullptr); }

Text SelfFolder() { return ExtractFilePath(SelfPath()); }

namespace {

// CreateProcessW may write into its command line, so it gets this modifiable copy.
HANDLE Start(const Text& program, const Text& commandLine, const Text& folder) {
    std::wstring line = ToWide(commandLine);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    const std::wstring wideProgram = ToWide(program), wideFolder = ToWide(folder);
    if (!CreateProcessW(wideProgram.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : wideFolder.c_str(), &startup, &info))
        ThrowLastError("cannot start " + ToUtf8(program));
    // Only the process handle is kept; the thread handle is closed at once.
    CloseHandle(info.hThread);
    return info.hProcess;
}

}  // namespace

std::uint32_t RunAndWait(const Text& program, const Text& commandLine, const Text& folder, std::uint32_t timeoutMs) {
    KernelHandle process(Start(program, commandLine, folder));
    // Any result other than signalled, such as a timeout or a failed wait, terminates the child
    // with exit code 1 before the throw.
    if (WaitForSingleObject(process.get(), timeoutMs) != WAIT_OBJECT_0) {
        TerminateProcess(process.get(), 1);
        throw Error(ToUtf8(program) + " did not end in time");
    }
    DWORD code = 0;
    // A failed query leaves the code at 0.
    GetExitCodeProcess(process.get(), &code);
    return code;
}

RunningProcess::RunningProcess(const Text& program, const Text& commandLine)
    : process_(Start(program, commandLine, {})) {}

RunningProcess::~RunningProcess() {
    // If the process has already ended, the failure of TerminateProcess is ignored. The wait of up
    // to 10 seconds lets the process finish ending before its handle is closed.
    TerminateProcess(static_cast<HANDLE>(process_), 0);
    WaitForSingleObject(static_cast<HANDLE>(process_), 10000);
    CloseHandle(static_cast<HANDLE>(process_));
}

}  // namespace orlune::wintest
