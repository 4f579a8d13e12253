// The Linux program: builds the Qt services and windows and runs the player.
#include <QApplication>
#include <QString>
#include <vector>

#include "app/OrluneMapSystem.h"
#include "frontends/posix/posix_environment.h"
#include "frontends/posix/posix_file_system.h"
#include "frontends/qt/application_qt.h"
#include "frontends/qt/automation_qt.h"
#include "frontends/qt/command_line_qt.h"
#include "frontends/qt/desktop_qt.h"
#include "frontends/qt/flash/FlashRuntime.h"
#include "frontends/qt/flash/QtUrlCache.h"
#include "frontends/qt/flash/RuffleFlashControl.h"
#include "frontends/qt/flash/RuffleProbe.h"
#include "frontends/qt/flash_check_qt.h"
#include "frontends/qt/form_factory_qt.h"
#include "frontends/qt/host_addresses_qt.h"
#include "frontends/qt/registry_qt.h"
#include "frontends/qt/shell_qt.h"
#include "frontends/qt/system_info_qt.h"
#include "frontends/qt/text_qt.h"
#include "frontends/qt/version_info_qt.h"
#include "frontends/qt/web_engine_env.h"
#include "platform/null_ports.h"
#include "player/settings.h"

int main(int argc, char** argv) {
    using namespace orlune;
    using namespace orlune::qt;

    // The core reads the arguments as the process got them; Qt sees the program name only, so that no
    // movie argument is taken for one of its own options.
    std::vector<Text> arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(ToText(QString::fromLocal8Bit(argv[i])));

    FlashRuntime::PrepareProcess();
    PrepareWebEngineProcess();
    int qtArgc = 1;
    QApplication qtApp(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("orlune-swf-player"));
    ChooseWebEngineCompositing();

    const Text executable = ToText(QCoreApplication::applicationFilePath());
    QtApplication app;
    QtCommandLine commandLine(arguments, executable);
    FlashRuntime flashRuntime;
    QtUrlCache urlCache(*flashRuntime.Cache());
    PosixFileSystem files;
    QtShell shell;
    PosixEnvironment environment;
    QtSystemInfo system;
    QtRegistry registry;
    QtHostAddresses hostAddresses;
    QtVersionInfo versionInfo(executable);
    QtDesktop desktop;
    QtAutomationServer automation(desktop, DefaultRoadViewProgram());
    RuffleProbe flashProbe(flashRuntime.WebFolder());

    // Processes, the process list and embedded resources serve the Windows Flash runtime's registration
    // only: they stay null here.
    ServicesBuilder builder;
    builder.app = &app;
    builder.commandLine = &commandLine;
    builder.urlCache = &urlCache;
    builder.files = &files;
    builder.shell = &shell;
    builder.environment = &environment;
    builder.system = &system;
    builder.registry = &registry;
    builder.hostAddresses = &hostAddresses;
    builder.versionInfo = &versionInfo;
    builder.desktop = &desktop;
    builder.automation = &automation;
    builder.flashProbe = &flashProbe;
    Services services = builder.Build();

    QtFormFactory forms(app, desktop, [&flashRuntime](QWidget* parent, FSCommandHandler onFSCommand) {
        auto* control = new RuffleFlashControl(flashRuntime, parent);
        control->SetFSCommandHandler(std::move(onFSCommand));
        return FlashParts{control, control};
    });
    return RunOrluneMapSystem(services, forms, LoadSettings(environment), [&] {
        CheckFlashRuntime(flashProbe, flashRuntime.WebFolder(), ShowRuntimeError);
    });
}
