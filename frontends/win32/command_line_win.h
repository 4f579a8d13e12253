// The process command line and module file name of Windows (GetCommandLineW, CharNextW,
// GetModuleFileNameW). Stateless; safe on any thread.
#pragma once

#include "core/platform/command_line.h"

namespace orlune {

class WinCommandLine final : public ICommandLine {
public:
    Text CommandLine() override;
    std::size_t CharNext(TextView text, std::size_t pos) override;
    // Throws OsError when the name cannot be read.
    Text ModuleFileName() override;
};

// Full path of a loaded module (null: the executable), read into a buffer that grows until the name
// fits. Throws OsError when it cannot be read.
Text ModulePath(void* module);

}  // namespace orlune
