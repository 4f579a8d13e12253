// Reaches TFormMain's private routines from tests.
#pragma once

#include "core/player/Main.h"

namespace orlune {

// Static forwarders only: each passes the form and its arguments straight to the TFormMain member
// of the same name and returns that member's result, keeping no state of its own.
struct TFormMainTestPeer {
    static Text GetCommandParam(TFormMain& f, std::int32_t n) { return f.GetCommandParam(n); }
    static bool OpenCommandLineMovie(TFormMain& f) { return f.OpenCommandLineMovie(); }
    static double StrToFloatDefault(TFormMain& f, const Text& t, double d) { return f.StrToFloatDefault(t, d); }
    static void LaunchModuleMovie(TFormMain& f, const Text& c) { f.LaunchModuleMovie(c); }
    static void OpenRoadViewWindow(TFormMain& f, const Text& a) { f.OpenRoadViewWindow(a); }
};

}  // namespace orlune
