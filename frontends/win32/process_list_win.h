// The executable names of the running processes (Tool Help snapshots).
#pragma once

#include "platform/processes.h"

namespace orlune {

class WinProcessList final : public IProcessList {
public:
    std::vector<Text> ExecutableNames() override;
};

}  // namespace orlune
