// The command set a movie sends through FSCommand. Names compare exactly: code unit for code unit,
// letter case significant, no trimming. Every command, known or not, also goes on to the module launcher.
#pragma once

#include <array>

#include "core/platform/text.h"

namespace orlune {

// What the dispatcher does for a command before it passes the name to the module launcher.
enum class FSCommandAction {
    None,               // known names without an action of their own, and every unknown name
    InitializeMovie,    // the four initialisation requests
    LocalFileLoadMode,  // the file-load-mode request alone
    OpenRoadView,       // the road-view window on the page address + the argument text
    SetMapCenter,       // X and Y of the map centre from "x,y"
    SetMapRectangle,    // the map rectangle from "x1,y1:x2,y2"
};

struct FSCommandEntry {
    TextView name;
    FSCommandAction action;
};

inline constexpr std::array<FSCommandEntry, 8> kFSCommands{{
    {u"onApplicationInitialize", FSCommandAction::InitializeMovie},
    {u"onLOCAL_FileLoadMode", FSCommandAction::LocalFileLoadMode},
    {u"navigate_To_URL", FSCommandAction::OpenRoadView},
    {u"CallMapCenterlatlong", FSCommandAction::SetMapCenter},
    {u"CallMapMBRXY", FSCommandAction::None},
    {u"CallMapMBRlatlong", FSCommandAction::SetMapRectangle},
    {u"onMapLoad", FSCommandAction::None},
    {u"OnMapMoveEnd", FSCommandAction::None},
}};

// The action of a command name; None for a name the table does not hold.
constexpr FSCommandAction FindFSCommand(TextView command) noexcept {
    for (const auto& entry : kFSCommands) {
        if (entry.name == command) return entry.action;
    }
    return FSCommandAction::None;
}

}  // namespace orlune
