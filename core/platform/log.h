// The program's diagnostic lines for whoever runs it (standard error, a debugger): what was refused and
// why. Not shown to the user; nothing depends on them being read.
#pragma once

#include "core/platform/text.h"

namespace orlune {

class ILog {
public:
    virtual ~ILog() = default;
    // One line, without its line break.
    virtual void Write(const Text& line) = 0;
};

class NullLog : public ILog {
public:
    void Write(const Text&) override {}
};

}  // namespace orlune
