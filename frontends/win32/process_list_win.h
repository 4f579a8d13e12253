// The executable names of the running processes (Tool Help snapshots).
#pragma once

#include "core/platform/process_list.h"

namespace orlune {

class WinProcessList final : public IProcessList {
public:
    std::vector<Text> ExecutableNames() override;
};

}  // namespace orlune
