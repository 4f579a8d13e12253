// The process's own command line and module file name.
#pragma once

#include <cstddef>

#include "core/platform/text.h"

namespace orlune {

class ICommandLine {
public:
    virtual ~ICommandLine() = default;
    // The whole process command line (GetCommandLineW), without its terminating zero.
    virtual Text CommandLine() = 0;
    // The platform's next-character step (CharNextW) over text: the index just behind the character that
    // starts at pos (one or more code units). Never moves past text.size(), where the terminating zero is.
    virtual std::size_t CharNext(TextView text, std::size_t pos) = 0;
    // Full path of the running executable (GetModuleFileNameW).
    virtual Text ModuleFileName() = 0;
};

class NullCommandLine : public ICommandLine {
public:
    Text CommandLine() override { return {}; }
    std::size_t CharNext(TextView text, std::size_t pos) override { return pos < text.size() ? pos + 1 : pos; }
    Text ModuleFileName() override { return {}; }
};

}  // namespace orlune
