// The Linux program: builds the Qt services and windows and runs the player.
#include <QApplication>
#include <QString>
#include <vector>

#include "core/app/OrluneMapSystem.h"
#include "core/platform/services.h"
#include "core/player/settings.h"
#include "frontends/posix/posix_clock.h"
#include "frontends/posix/posix_environment.h"
#include "frontends/posix/posix_file_system.h"
#include "frontends/posix/posix_log.h"
#include "frontends/qt/browser/automation_qt.h"
#include "frontends/qt/flash/flash_runtime.h"
#include "frontends/qt/flash/ruffle_flash_control.h"
#include "frontends/qt/flash/ruffle_probe.h"
#include "frontends/qt/flash/url_cache_qt.h"
#include "frontends/qt/services/command_line_qt.h"
#include "frontends/qt/services/desktop_qt.h"
#include "frontends/qt/services/flash_check_qt.h"
#include "frontends/qt/services/host_addresses_qt.h"
#include "frontends/qt/services/registry_qt.h"
#include "frontends/qt/services/shell_qt.h"
#include "frontends/qt/services/system_info_qt.h"
#include "frontends/qt/services/version_info_qt.h"
#include "frontends/qt/services/web_engine_env.h"
#include "frontends/qt/text_qt.h"
#include "frontends/qt/windows/application_qt.h"
#include "frontends/qt/windows/form_factory_qt.h"

int main(int argc, char** argv) {
    using namespace orlune;
    using namespace orlune::qt;

    // The core reads the arguments as the process got them; Qt sees the program name only, so that no
    // movie argument is taken for one of its own options.
    std::vector<Text> arguments;
    // Each argv entry is decoded with the local 8-bit codec, so names in the locale's encoding
    // keep their letters. The program name stays first, as QtCommandLine expects.
    for (int i = 0; i < argc; ++i) arguments.push_back(ToText(QString::fromLocal8Bit(argv[i])));

    // Both preparations run before the QApplication is constructed, because application attributes
    // such as OpenGL context sharing must be set before it exists.
    FlashRuntime::PrepareProcess();
    PrepareWebEngineProcess();
    // qtArgc must outlive qtApp, which keeps a reference to it. With a count of 1, Qt reads only
    // argv[0].
    int qtArgc = 1;
    QApplication qtApp(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("orlune-swf-player"));
    // This runs after the QApplication exists, since it creates an OpenGL context to read the
    // renderer name. It must also run before any web view or profile is made.
    ChooseWebEngineSettings();

    const Text executable = ToText(QCoreApplication::applicationFilePath());
    QtApplication app;
    QtCommandLine commandLine(arguments, executable);
    FlashRuntime flashRuntime;
    // flashRuntime is declared first, so it is destroyed after urlCache, which holds a reference
    // to its cache.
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
    PosixClock clock;
    PosixLog log;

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
    builder.clock = &clock;
    builder.log = &log;
    Services services = builder.Build();

    // The lambda captures flashRuntime by reference; it is declared before forms and so outlives
    // it. One RuffleFlashControl fills both FlashParts slots and receives the form's FSCommand
    // handler.
    QtFormFactory forms(app, desktop, [&flashRuntime](QWidget* parent, FSCommandHandler onFSCommand) {
        auto* control = new RuffleFlashControl(flashRuntime, parent);
        control->SetFSCommandHandler(std::move(onFSCommand));
        return FlashParts{control, control};
    });
    // The runtime check is passed as a callback, so the core decides when it runs. A missing
    // runtime only shows an error box and does not end the program.
    return RunOrluneMapSystem(services, forms, LoadSettings(environment),
                              [&] { CheckFlashRuntime(flashProbe, flashRuntime.WebFolder(), ShowRuntimeError); });
}
