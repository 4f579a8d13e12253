#include "child_modes.h"

#include "win_api.h"

#include <cstdio>
#include <cwchar>
#include <string>

#include "command_line_win.h"
#include "platform/text.h"
#include "player/Main.h"
#include "wide.h"
#include "win_test_support.h"

namespace orlune::wintest {
namespace {

// --child=exit <code>: ends with that exit code.
int ExitWith(int argc, wchar_t** argv) { return argc > 2 ? static_cast<int>(std::wcstoul(argv[2], nullptr, 10)) : 0; }

// --child=record <file> ...: writes, one per line in UTF-8, its current folder, its module file name, its
// whole command line and then every token of it as the program's tokenizer reads them.
int Record(int argc, wchar_t** argv) {
    if (argc < 3) return 2;
    wchar_t folder[MAX_PATH * 2] = {};
    GetCurrentDirectoryW(MAX_PATH * 2, folder);
    WinCommandLine commandLine;
    const Text line = commandLine.CommandLine();
    std::string out = ToUtf8(FromWide(folder)) + "\n" + ToUtf8(commandLine.ModuleFileName()) + "\n" + ToUtf8(line) + "\n";
    Text token;
    for (std::size_t position = NextParamToken(commandLine, line, 0, token); !token.empty();
         position = NextParamToken(commandLine, line, position, token))
        out += ToUtf8(token) + "\n";
    WriteBytes(FromWide(argv[2]), out);
    return 0;
}

}  // namespace

int RunChildMode(int argc, wchar_t** argv) {
    if (argc < 2 || std::wcsncmp(argv[1], L"--child=", 8) != 0) return -1;
    const std::wstring mode = argv[1] + 8;
    try {
        if (mode == L"exit") return ExitWith(argc, argv);
        if (mode == L"record") return Record(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "child %ls failed: %s\n", mode.c_str(), e.what());
        return 3;
    }
    std::fprintf(stderr, "unknown child mode %ls\n", mode.c_str());
    return 2;
}

}  // namespace orlune::wintest
