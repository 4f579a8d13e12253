// The FSCommand dispatcher and the map state the movie reports.
#include "core/bridge/fscommand.h"

#include "core/bridge/call_function.h"
#include "core/bridge/float_text.h"
#include "core/bridge/map_args.h"
#include "core/player/Main.h"

namespace orlune {

void TFormMain::ShockwaveFlash1FSCommand(const Text& command, const Text& args) {
    // Empty or malformed pieces become 0 here, which gives the map parsers the converter that
    // never fails they require.
    const auto number = [this](TextView text) { return StrToFloatDefault(Text(text), 0); };
    switch (FindFSCommand(command)) {
        case FSCommandAction::InitializeMovie:
            for (const Text& request : InitializationRequests()) ShockwaveFlashCallFunction(request);
            break;
        case FSCommandAction::LocalFileLoadMode:
            ShockwaveFlashCallFunction(FileLoadModeRequest());
            break;
        case FSCommandAction::OpenRoadView:
            OpenRoadViewWindow(args);
            break;
        case FSCommandAction::SetMapCenter:
            // An argument without "," stores nothing and sends no notification.
            if (const auto centre = ParseMapCenterArgs(args, number)) {
                // Only X and Y change; Z, Zoom and MapAngle keep their earlier values.
                Flash_MapCenter.X = centre->X;
                Flash_MapCenter.Y = centre->Y;
                NotifyMapStateChanged();
            }
            break;
        case FSCommandAction::SetMapRectangle:
            if (const auto rect = ParseMapRectArgs(args, number)) {
                Flash_MapMBR = *rect;
                NotifyMapStateChanged();
            }
            break;
        case FSCommandAction::None:
            break;
    }
    // Runs after every switch case, including None, so unknown names still reach the module
    // lookup.
    LaunchModuleMovie(command);
}

double TFormMain::StrToFloatDefault(const Text& text, double defaultValue) {
    // An empty text returns the default without asking the system for its separator.
    if (text.empty()) return defaultValue;
    // The separator is read on each call; with "," as the separator, "37,5" gives 37.5, and text
    // that fails the grammar gives the default.
    return TextToFloat(text, services_.system.DecimalSeparator()).value_or(defaultValue);
}

void TFormMain::NotifyMapStateChanged() {
    // With no callback set, a change goes unreported.
    if (mapStateChanged_) mapStateChanged_();
}

}  // namespace orlune
