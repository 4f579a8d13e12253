// PLACEHOLDER until the bridge lands: replaced whole by the FSCommand dispatcher.
#include "player/Main.h"
#include "platform/errors.h"

namespace orlune {
void TFormMain::ShockwaveFlash1FSCommand(const Text&, const Text&) { throw Error("not built yet"); }
double TFormMain::StrToFloatDefault(const Text&, double d) { return d; }
void TFormMain::ShockwaveFlashCallFunction(const Text&) { throw Error("not built yet"); }
void TFormMain::LaunchModuleMovie(const Text&) { throw Error("not built yet"); }
void TFormMain::OpenRoadViewWindow(const Text&) { throw Error("not built yet"); }
}  // namespace orlune
