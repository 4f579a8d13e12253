// The built-in addresses on the maker's web server. Their paths are fixed; scheme, host and port come from
// the build-time default ORLUNE_DEFAULT_SERVER, overridden at run time by the environment variable
// ORLUNE_SERVER (for example http://127.0.0.1:8765). There is no configuration file.
#pragma once

#include "core/bridge/start_limiter.h"
#include "core/platform/environment.h"
#include "core/platform/text.h"

namespace orlune {

struct Settings {
    Text defaultStartMovie;  // server + "/OrlunePro/AppraisalView.swf"
    Text loadingMovie;       // server + "/OrluneSWF/loading.swf"
    Text roadViewPage;       // server + "/Local_DaumRoadView.html"
    // The bound on the module instances a movie starts, and on its road-view windows (each kind counted
    // on its own).
    StartLimits startLimits;
};

// The server root in use: ORLUNE_SERVER when it holds an http:// or https:// address, else the build
// default; trailing slashes removed.
Text ServerRoot(IEnvironment& environment);
Settings SettingsFor(const Text& serverRoot);
Settings LoadSettings(IEnvironment& environment);

}  // namespace orlune
