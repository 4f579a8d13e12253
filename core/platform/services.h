// The operating-system services and hosted-component factories the core uses, gathered once by a front
// end, and a builder that fills every slot with its null so that a front end or a test names only the
// services it has. Every reference must outlive every form that uses it.
#pragma once

#include "core/hosted/flash_control.h"
#include "core/hosted/web_browser.h"
#include "core/platform/clock.h"
#include "core/platform/command_line.h"
#include "core/platform/desktop.h"
#include "core/platform/environment.h"
#include "core/platform/errors.h"
#include "core/platform/files.h"
#include "core/platform/forms.h"
#include "core/platform/host_addresses.h"
#include "core/platform/log.h"
#include "core/platform/process_list.h"
#include "core/platform/processes.h"
#include "core/platform/registry.h"
#include "core/platform/resources.h"
#include "core/platform/shell.h"
#include "core/platform/system_info.h"
#include "core/platform/url_cache.h"
#include "core/platform/version_info.h"

namespace orlune {

struct Services {
    IApplication& app;
    ICommandLine& commandLine;
    IUrlCache& urlCache;
    IFileSystem& files;
    IShell& shell;
    IProcesses& processes;
    IProcessList& processList;
    IEnvironment& environment;
    IResources& resources;
    ISystemInfo& system;
    IRegistry& registry;
    IHostAddresses& hostAddresses;
    IVersionInfo& versionInfo;
    IDesktop& desktop;
    IAutomationServer& automation;
    IFlashControlProbe& flashProbe;
    IClock& clock;
    ILog& log;
};

// Owns one null of every port; point a member at a real or fake port before Build().
struct ServicesBuilder {
    NullApplication nullApp;
    NullCommandLine nullCommandLine;
    NullUrlCache nullUrlCache;
    NullFileSystem nullFiles;
    NullShell nullShell;
    NullProcesses nullProcesses;
    NullProcessList nullProcessList;
    NullEnvironment nullEnvironment;
    NullResources nullResources;
    NullSystemInfo nullSystem;
    NullRegistry nullRegistry;
    NullHostAddresses nullHostAddresses;
    NullVersionInfo nullVersionInfo;
    NullDesktop nullDesktop;
    NullAutomationServer nullAutomation;
    NullFlashControlProbe nullFlashProbe;
    NullClock nullClock;
    NullLog nullLog;

    IApplication* app = &nullApp;
    ICommandLine* commandLine = &nullCommandLine;
    IUrlCache* urlCache = &nullUrlCache;
    IFileSystem* files = &nullFiles;
    IShell* shell = &nullShell;
    IProcesses* processes = &nullProcesses;
    IProcessList* processList = &nullProcessList;
    IEnvironment* environment = &nullEnvironment;
    IResources* resources = &nullResources;
    ISystemInfo* system = &nullSystem;
    IRegistry* registry = &nullRegistry;
    IHostAddresses* hostAddresses = &nullHostAddresses;
    IVersionInfo* versionInfo = &nullVersionInfo;
    IDesktop* desktop = &nullDesktop;
    IAutomationServer* automation = &nullAutomation;
    IFlashControlProbe* flashProbe = &nullFlashProbe;
    IClock* clock = &nullClock;
    ILog* log = &nullLog;

    ServicesBuilder() = default;
    ServicesBuilder(const ServicesBuilder&) = delete;
    ServicesBuilder& operator=(const ServicesBuilder&) = delete;

    // The references stay valid as long as this builder and the ports it points at.
    Services Build() {
        return Services{
            .app = *app,
            .commandLine = *commandLine,
            .urlCache = *urlCache,
            .files = *files,
            .shell = *shell,
            .processes = *processes,
            .processList = *processList,
            .environment = *environment,
            .resources = *resources,
            .system = *system,
            .registry = *registry,
            .hostAddresses = *hostAddresses,
            .versionInfo = *versionInfo,
            .desktop = *desktop,
            .automation = *automation,
            .flashProbe = *flashProbe,
            .clock = *clock,
            .log = *log,
        };
    }
};

}  // namespace orlune
