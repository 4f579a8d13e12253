// Every operating-system service of Windows in one bundle, for a front end's entry or a test. Owns its
// services; the Services view it builds is valid as long as the bundle. UI thread.
#pragma once

#include "application_win.h"
#include "automation_win.h"
#include "command_line_win.h"
#include "desktop_win.h"
#include "environment_win.h"
#include "files_win.h"
#include "flash_probe_win.h"
#include "host_addresses_win.h"
#include "platform/services.h"
#include "process_list_win.h"
#include "processes_win.h"
#include "registry_win.h"
#include "resources_win.h"
#include "shell_win.h"
#include "system_info_win.h"
#include "url_cache_win.h"
#include "version_info_win.h"

namespace orlune {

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

    Services Build() {
        return Services{app,         commandLine, urlCache,  files,    shell,         processes,
                        processList, environment, resources, system,   registry,      hostAddresses,
                        versionInfo, desktop,     automation, flashProbe};
    }
};

}  // namespace orlune
