// Every operating-system service of Windows in one bundle, for a front end's entry or a test. Owns its
// services; the Services view it builds is valid as long as the bundle. UI thread.
#pragma once

#include "frontends/win32/application_win.h"
#include "frontends/win32/automation_win.h"
#include "frontends/win32/clock_win.h"
#include "frontends/win32/command_line_win.h"
#include "frontends/win32/desktop_win.h"
#include "frontends/win32/environment_win.h"
#include "frontends/win32/files_win.h"
#include "frontends/win32/flash_probe_win.h"
#include "frontends/win32/host_addresses_win.h"
#include "frontends/win32/log_win.h"
#include "core/platform/services.h"
#include "frontends/win32/process_list_win.h"
#include "frontends/win32/processes_win.h"
#include "frontends/win32/registry_win.h"
#include "frontends/win32/resources_win.h"
#include "frontends/win32/shell_win.h"
#include "frontends/win32/system_info_win.h"
#include "frontends/win32/url_cache_win.h"
#include "frontends/win32/version_info_win.h"

namespace orlune {

// Holds one Windows implementation of each port by value, so all of them live exactly as long as
// the bundle. The bundle must stay in place while a Services built from it is in use, because that
// view refers to these members.
struct WinServices {
    WinApplication app;
    WinCommandLine commandLine;
    WinUrlCache urlCache;
    WinFileSystem files;
    WinShell shell;
    WinProcesses processes;
    WinProcessList processList;
    WinEnvironment environment;
    WinResources resources;
    WinSystemInfo system;
    WinRegistry registry;
    WinHostAddresses hostAddresses;
    WinVersionInfo versionInfo;
    WinDesktop desktop;
    WinAutomationServer automation;
    WinFlashControlProbe flashProbe;
    WinClock clock;
    WinLog log;

    // Each call makes a new view over the same members, so every view shares their state.
    // Designated initializers must follow the order of Services' fields, or the code does not
    // compile.
    Services Build() {
        return Services{
            .app = app,
            .commandLine = commandLine,
            .urlCache = urlCache,
            .files = files,
            .shell = shell,
            .processes = processes,
            .processList = processList,
            .environment = environment,
            .resources = resources,
            .system = system,
            .registry = registry,
            .hostAddresses = hostAddresses,
            .versionInfo = versionInfo,
            .desktop = desktop,
            .automation = automation,
            .flashProbe = flashProbe,
            .clock = clock,
            .log = log,
        };
    }
};

}  // namespace orlune
