// A player window over doubles with the bridge's ports recorded: shell, browser automation, desktop and
// the regional number format. The window is built and the log cleared before a test begins.
#pragma once

#include <string>
#include <vector>

#include "core/platform/event_dispatch.h"
#include "tests/fakes/fake_automation.h"
#include "tests/fakes/fake_desktop.h"
#include "tests/fakes/fake_player_view.h"
#include "tests/fakes/fake_shell.h"
#include "tests/fakes/fake_system_info.h"
#include "tests/fakes/form_peer.h"

namespace orlune::test {

struct BridgeFixture : PlayerFixture {
    FakeShell shell{&log};
    FakeAutomationServer automation{&log};
    FakeDesktop desktop{&log};
    FakeSystemInfo system;

    explicit BridgeFixture(char16_t decimalSeparator = u'.') {
        system.decimalSeparator = decimalSeparator;
        ports.shell = &shell;
        ports.automation = &automation;
        ports.desktop = &desktop;
        ports.system = &system;
        Create();
        view->flash.base = u"http://maker.test/OrlunePro/";
        log.Clear();
    }
    ~BridgeFixture() { Destroy(); }

    // One FSCommand event as the front end raises it: through the framework's event dispatch.
    void Event(const Text& command, const Text& args = u"") {
        Dispatch(app, [&] { form->ShockwaveFlash1FSCommand(command, args); });
    }

    // The log entries that start with prefix, in order.
    std::vector<std::string> Calls(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& c : log.calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
};

}  // namespace orlune::test
