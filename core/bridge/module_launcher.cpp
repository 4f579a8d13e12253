// Starting module movies in new instances of the program.
#include "core/bridge/module_launcher.h"

#include "core/player/Main.h"

namespace orlune {

Text ModuleAddress(TextView base, TextView moviePath) {
    Text address;
    address.reserve(base.size() + moviePath.size() + kModuleQuery.size());
    address.append(base).append(moviePath).append(kModuleQuery);
    return address;
}

Text ModuleParameters(TextView address) {
    Text parameters;
    parameters.reserve(address.size() + 2);
    parameters += u'"';
    for (const char16_t c : address) {
        if (c == u'"') {
            parameters += u"%22";
        } else if (c == u'\0') {
            parameters += u"%00";
        } else {
            parameters += c;
        }
    }
    parameters += u'"';
    return parameters;
}

bool TFormMain::AdmitStart(StartLimiter& limiter, TextView what, TextView detail) {
    const StartDecision decision = limiter.Admit(services_.clock.MonotonicMilliseconds());
    if (decision.dropsToReport > 0) {
        const StartLimits& limits = settings_.startLimits;
        Text line = u"orlune: dropped " + ToText(static_cast<std::int64_t>(decision.dropsToReport)) + u" " +
                    Text(what) + u" start(s) over the limit of " + ToText(limits.perSecond) + u" a second and " +
                    ToText(limits.alive) + u" in " + ToText(limits.lifetimeMs / 1000) + u" s";
        if (!decision.admitted) line += u" (latest: " + Text(detail.substr(0, 200)) + u")";
        try {
            services_.log.Write(line);
        } catch (...) {
            // A log that cannot be written changes nothing.
        }
    }
    return decision.admitted;
}

void TFormMain::LaunchModuleMovie(const Text& command) {
    // Read for every command; a failing read escapes to the event dispatch and starts nothing.
    const Text base = parts_.flash.GetBase();
    const auto moviePath = FindModuleMovie(command);
    if (!moviePath) return;
    if (!AdmitStart(moduleStarts_, u"module instance", command)) return;

    const Text parameters = ModuleParameters(ModuleAddress(base, *moviePath));
    try {
        const Text executable = services_.commandLine.ModuleFileName();
        static_cast<void>(services_.shell.ShellExecute(parts_.window.Handle(), u"open", executable, parameters,
                                                       ExtractFilePath(executable), kSwShow));
    } catch (...) {
        // An instance that cannot be started is not reported; the movie goes on.
    }
}

}  // namespace orlune
