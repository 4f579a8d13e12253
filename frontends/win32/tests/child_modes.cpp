#include "frontends/win32/tests/child_modes.h"

#include "frontends/win32/win_api.h"

#include <cstdio>
#include <cwchar>
#include <string>

#include "frontends/win32/command_line_win.h"
#include "core/platform/text.h"
#include "core/player/Main.h"
#include "core/provisioning/flash_check.h"
#include "frontends/win32/tests/recording_services.h"
#include "tests/fakes/fake_player_view.h"
#include "frontends/win32/win_services.h"
#include "frontends/win32/wide.h"
#include "frontends/win32/tests/win_test_support.h"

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
    std::string out =
        ToUtf8(FromWide(folder)) + "\n" + ToUtf8(commandLine.ModuleFileName()) + "\n" + ToUtf8(line) + "\n";
    Text token;
    for (std::size_t position = NextParamToken(commandLine, line, 0, token); !token.empty();
         position = NextParamToken(commandLine, line, position, token))
        out += ToUtf8(token) + "\n";
    WriteBytes(FromWide(argv[2]), out);
    return 0;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

// Line ends written as \r and \n, so that a message stays on one line of the log.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

const char* KindName(MessageKind kind) {
    switch (kind) {
        case MessageKind::Warning:
            return "warning";
        case MessageKind::Error:
            return "error";
        case MessageKind::Information:
            return "information";
        case MessageKind::Confirmation:
            return "confirmation";
    }
    return "?";
}

// The real services of Windows, with the file system and the process starts recorded into log.
struct RecordedServices {
    explicit RecordedServices(std::vector<std::string>& log) : files(real.files, log), processes(real.processes, log) {}
    Services Build() {
        const Services services = real.Build();
        return Services{
            .app = services.app,
            .commandLine = services.commandLine,
            .urlCache = services.urlCache,
            .files = files,
            .shell = services.shell,
            .processes = processes,
            .processList = services.processList,
            .environment = services.environment,
            .resources = services.resources,
            .system = services.system,
            .registry = services.registry,
            .hostAddresses = services.hostAddresses,
            .versionInfo = services.versionInfo,
            .desktop = services.desktop,
            .automation = services.automation,
            .flashProbe = services.flashProbe,
            .clock = services.clock,
            .log = services.log,
        };
    }
    WinServices real;
    RecordingFileSystem files;
    RecordingProcesses processes;
};

// --child=ensure <log>: the program entry's start-up check with the real services; the log lists the
// files written and the programs started.
int Ensure(int argc, wchar_t** argv) {
    if (argc < 3) return 2;
    std::vector<std::string> log;
    RecordedServices recorded(log);
    Services services = recorded.Build();
    int code = 0;
    try {
        EnsureFlashControl(services);
    } catch (const std::exception& e) {
        log.push_back(std::string("error ") + e.what());
        code = 4;
    }
    WriteBytes(FromWide(argv[2]), Joined(log));
    return code;
}

// --child=register <log>: the player window's registration command with the real services, the
// confirmation answered Yes; the log lists the messages shown, the files written and the programs started.
int Register(int argc, wchar_t** argv) {
    if (argc < 3) return 2;
    std::vector<std::string> log;
    RecordedServices recorded(log);
    Services services = recorded.Build();
    test::FakeClock clock;
    auto view = std::make_unique<test::FakePlayerView>(clock);
    test::FakePlayerView& fakes = *view;
    fakes.messages.answers = {MessageResult::Yes};
    {
        TFormMain form(std::move(view), services, SettingsFor(u"http://maker.test"));
        FormMain = &form;
        form.bt_FlashOCXClick();
        for (const auto& shown : fakes.messages.shown)
            log.push_back(std::string("message ") + KindName(shown.kind) + " " + Escaped(ToUtf8(shown.text)));
        FormMain = nullptr;
    }
    WriteBytes(FromWide(argv[2]), Joined(log));
    return 0;
}

// --child=probe: ends with 0 when the Flash control can be created, 1 when it cannot.
int Probe() {
    try {
        WinFlashControlProbe().CreateAndRelease();
        return 0;
    } catch (const std::exception&) {
        return 1;
    }
}

}  // namespace

int RunChildMode(int argc, wchar_t** argv) {
    if (argc < 2 || std::wcsncmp(argv[1], L"--child=", 8) != 0) return -1;
    const std::wstring mode = argv[1] + 8;
    try {
        if (mode == L"exit") return ExitWith(argc, argv);
        if (mode == L"record") return Record(argc, argv);
        if (mode == L"ensure") return Ensure(argc, argv);
        if (mode == L"register") return Register(argc, argv);
        if (mode == L"probe") return Probe();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "child %ls failed: %s\n", mode.c_str(), e.what());
        return 3;
    }
    std::fprintf(stderr, "unknown child mode %ls\n", mode.c_str());
    return 2;
}

}  // namespace orlune::wintest
