/*
 * Builds the player's fixed addresses from one server root: the ORLUNE_SERVER environment value
 * when IsHttpRoot accepts it, else the build-time default, which is trimmed but not checked.
 * SettingsFor appends the fixed paths to the root, and LoadSettings chains the two.
 */
#include "core/player/settings.h"

#ifndef ORLUNE_DEFAULT_SERVER
#error "ORLUNE_DEFAULT_SERVER comes from the build (cmake/OrluneCore.cmake)"
#endif

namespace orlune {
namespace {

bool IsHttpRoot(const Text& text) {
    const Text lower = AsciiLower(text);
    for (const TextView scheme : {TextView(u"http://"), TextView(u"https://")}) {
        if (lower.size() > scheme.size() && lower.compare(0, scheme.size(), scheme) == 0) {
            // A root names a server only: no blanks or control characters, no query or fragment.
            for (const char16_t c : lower)
                if (c <= u' ' || c == u'?' || c == u'#' || c == u'"') return false;
            return true;
        }
    }
    return false;
}

Text TrimSlashes(Text text) {
    while (!text.empty() && text.back() == u'/') text.pop_back();
    return text;
}

}  // namespace

Text ServerRoot(IEnvironment& environment) {
    const Text fromEnvironment = TrimSlashes(environment.Get(u"ORLUNE_SERVER"));
    if (IsHttpRoot(fromEnvironment)) return fromEnvironment;
    return TrimSlashes(FromUtf8(ORLUNE_DEFAULT_SERVER));
}

Settings SettingsFor(const Text& serverRoot) {
    return Settings{serverRoot + u"/OrlunePro/AppraisalView.swf", serverRoot + u"/OrluneSWF/loading.swf",
                    serverRoot + u"/Local_DaumRoadView.html", StartLimits{}};
}

Settings LoadSettings(IEnvironment& environment) { return SettingsFor(ServerRoot(environment)); }

}  // namespace orlune
