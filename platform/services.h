// The operating-system services and hosted-component factories the core uses, gathered once by a front
// end. Every reference must outlive every form that uses it.
#pragma once

#include "hosted/flash_control.h"
#include "hosted/web_browser.h"
#include "platform/command_line.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "platform/processes.h"
#include "platform/resources.h"
#include "platform/shell.h"
#include "platform/system_info.h"
#include "platform/url_cache.h"
#include "platform/errors.h"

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
};

}  // namespace orlune
