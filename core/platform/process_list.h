// The executables of the running processes (Tool Help snapshots).
#pragma once

#include <vector>

#include "core/platform/text.h"

namespace orlune {

class IProcessList {
public:
    virtual ~IProcessList() = default;
    // The executable file names of all running processes, in the snapshot's order. Throws OsError with
    // the OS error code when no snapshot can be taken. The snapshot is closed on return.
    virtual std::vector<Text> ExecutableNames() = 0;
};

class NullProcessList : public IProcessList {
public:
    std::vector<Text> ExecutableNames() override { return {}; }
};

}  // namespace orlune
