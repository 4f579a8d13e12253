// Looks at the Windows program from outside for its end-to-end tests (program_e2e.py), in the same Wine
// prefix:
//   e2e_probe state <pid>          the player window of process pid: one "key value" line each
//   e2e_probe drop <pid> <path>... a WM_DROPFILES with the paths, its DROPFILES block built in the
//                                  program's own memory, posted to the player window
//   e2e_probe dialog <pid> [id]    the message box of process pid: its caption, text and buttons (id, text,
//                                  screen rectangle); then chooses the button id (1 = OK by default,
//                                  0 = leave it open)
//   e2e_probe splash <pid>         the splash window of process pid: "splash <visible> <alpha>", or "nosplash"
//   e2e_probe close <pid>          posts WM_CLOSE to the player window
//   e2e_probe caption <pid>        the hit-test codes along the middle of the caption bar, right to left
//   e2e_probe snap <pid> <dx> <dy> restores the window, asks it where a move to the work area's corner
//                                  + (dx, dy) lands (WM_MOVING), prints that rectangle
// Exit code 0, or 1 when the window is not found, 2 on bad arguments.
#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

struct Search {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindPlayer(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (pid == search->pid && std::wcscmp(name, L"TFormMain") == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND PlayerWindow(DWORD pid) {
    Search search{pid, nullptr};
    EnumWindows(&FindPlayer, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), bytes, nullptr, nullptr);
    return out;
}

std::wstring WindowText(HWND window) {
    wchar_t text[2048] = {};
    SendMessageTimeoutW(window, WM_GETTEXT, 2048, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
    return text;
}

void PrintRect(const char* key, const RECT& r) {
    std::printf("%s %ld %ld %ld %ld\n", key, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

struct Children {
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectChild(HWND window, LPARAM data) {
    reinterpret_cast<Children*>(data)->windows.push_back(window);
    return TRUE;
}

int State(HWND player) {
    RECT window{}, work{};
    GetWindowRect(player, &window);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    std::printf("caption %s\n", Utf8(WindowText(player)).c_str());
    std::printf("visible %d\nmaximized %d\n", IsWindowVisible(player) ? 1 : 0, IsZoomed(player) ? 1 : 0);
    PrintRect("window", window);
    PrintRect("workarea", work);
    // The owner with the taskbar button, and the window that has the keyboard focus.
    if (HWND owner = GetWindow(player, GW_OWNER)) {
        std::printf("owner %s\n", Utf8(WindowText(owner)).c_str());
        std::printf("ownervisible %d\n", IsWindowVisible(owner) ? 1 : 0);
    }
    GUITHREADINFO thread{};
    thread.cbSize = sizeof(thread);
    if (GetGUIThreadInfo(GetWindowThreadProcessId(player, nullptr), &thread) && thread.hwndFocus != nullptr) {
        wchar_t name[64] = {};
        GetClassNameW(thread.hwndFocus, name, 64);
        std::printf("focus %s\n", Utf8(name).c_str());
    }
    Children children;
    EnumChildWindows(player, &CollectChild, reinterpret_cast<LPARAM>(&children));
    for (HWND child : children.windows) {
        wchar_t name[64] = {};
        GetClassNameW(child, name, 64);
        RECT r{};
        GetWindowRect(child, &r);
        const std::string kind = Utf8(name);
        // Panels by their place; the edit box and the buttons with their texts.
        if (kind == "TPanel") {
            PrintRect(GetParent(child) == player ? "panel" : "subpanel", r);
        } else if (kind == "Edit") {
            PrintRect("edit", r);
            std::printf("edittext %s\n", Utf8(WindowText(child)).c_str());
        } else if (kind == "Button") {
            PrintRect(("button " + Utf8(WindowText(child))).c_str(), r);
        } else if (IsWindowVisible(child)) {
            PrintRect(("child " + kind).c_str(), r);
        }
    }
    return 0;
}

int Drop(HWND player, DWORD pid, int count, wchar_t** paths) {
    std::vector<unsigned char> block(sizeof(DROPFILES));
    auto* header = reinterpret_cast<DROPFILES*>(block.data());
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    for (int i = 0; i < count; ++i) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(paths[i]);
        block.insert(block.end(), bytes, bytes + (std::wcslen(paths[i]) + 1) * sizeof(wchar_t));
    }
    block.insert(block.end(), sizeof(wchar_t), 0);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
    if (process == nullptr) return 1;
    void* remote = VirtualAllocEx(process, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    SIZE_T written = 0;
    const bool ok = remote != nullptr && WriteProcessMemory(process, remote, block.data(), block.size(), &written);
    CloseHandle(process);
    if (!ok) return 1;
    return PostMessageW(player, WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0) ? 0 : 1;
}

struct Dialog {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Dialog*>(data);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (pid == search->pid && (std::wcscmp(name, L"TbsSkinMessage") == 0 || std::wcscmp(name, L"#32770") == 0) &&
        IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

int ShowDialog(DWORD pid, int choose) {
    Dialog search{pid, nullptr};
    EnumWindows(&FindDialog, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) {
        std::printf("nodialog\n");
        return 1;
    }
    std::printf("caption %s\n", Utf8(WindowText(search.found)).c_str());
    // The message is the box's static text (id 0xFFFF).
    // Line breaks written as \r and \n, so that the text stays on one line.
    if (HWND text = GetDlgItem(search.found, 0xFFFF)) {
        std::string escaped;
        for (char c : Utf8(WindowText(text))) escaped += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
        std::printf("text %s\n", escaped.c_str());
    }
    if (HWND ok = GetDlgItem(search.found, IDOK)) std::printf("ok %s\n", Utf8(WindowText(ok)).c_str());
    for (int id : {IDOK, IDYES, IDNO, IDCANCEL}) {
        if (HWND button = GetDlgItem(search.found, id)) {
            RECT r{};
            GetWindowRect(button, &r);
            std::printf("button %d %ld %ld %ld %ld %s\n", id, r.left, r.top, r.right - r.left, r.bottom - r.top,
                        Utf8(WindowText(button)).c_str());
        }
    }
    if (choose != 0) PostMessageW(search.found, WM_COMMAND, choose, 0);
    return 0;
}

BOOL CALLBACK FindSplash(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Dialog*>(data);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (pid == search->pid && std::wcscmp(name, L"TFrmSplash") == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

int Splash(DWORD pid) {
    Dialog search{pid, nullptr};
    EnumWindows(&FindSplash, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) {
        std::printf("nosplash\n");
        return 0;
    }
    BYTE alpha = 255;
    DWORD flags = 0;
    GetLayeredWindowAttributes(search.found, nullptr, &alpha, &flags);
    RECT r{};
    GetWindowRect(search.found, &r);
    std::printf("splash %d %d %ld %ld\n", IsWindowVisible(search.found) ? 1 : 0,
                (flags & LWA_ALPHA) != 0 ? static_cast<int>(alpha) : 255, r.right - r.left, r.bottom - r.top);
    return 0;
}

// The distinct hit-test codes met walking the caption bar's middle line from the right edge to the left.
int Caption(HWND player) {
    RECT window{};
    GetWindowRect(player, &window);
    const int y = window.top + 12;
    LRESULT last = -1;
    for (int x = window.right - 1; x >= window.left; --x) {
        DWORD_PTR hit = 0;
        SendMessageTimeoutW(player, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 5000, &hit);
        if (static_cast<LRESULT>(hit) != last) std::printf("%ld ", static_cast<long>(hit));
        last = static_cast<LRESULT>(hit);
    }
    std::printf("\n");
    return 0;
}

int Snap(HWND player, int dx, int dy) {
    SendMessageTimeoutW(player, WM_SYSCOMMAND, SC_RESTORE, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
    RECT window{}, work{};
    GetWindowRect(player, &window);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT moved{work.left + dx, work.top + dy, work.left + dx + (window.right - window.left),
               work.top + dy + (window.bottom - window.top)};
    SendMessageTimeoutW(player, WM_MOVING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&moved), SMTO_ABORTIFHUNG, 5000,
                        nullptr);
    std::printf("%ld %ld\n", moved.left - work.left, moved.top - work.top);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) return 2;
    const std::wstring command = argv[1];
    const DWORD pid = static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10));
    HWND player = PlayerWindow(pid);
    if (player == nullptr) {
        std::printf("nowindow\n");
        return 1;
    }
    if (command == L"state") return State(player);
    if (command == L"drop") return Drop(player, pid, argc - 3, argv + 3);
    if (command == L"caption") return Caption(player);
    if (command == L"dialog") return ShowDialog(pid, argc > 3 ? _wtoi(argv[3]) : IDOK);
    if (command == L"splash") return Splash(pid);
    if (command == L"close") return PostMessageW(player, WM_CLOSE, 0, 0) ? 0 : 1;
    if (command == L"snap" && argc == 5) return Snap(player, _wtoi(argv[3]), _wtoi(argv[4]));
    return 2;
}
