// Diagnostic lines on Windows: to the debugger (OutputDebugStringW) and, when the program has a standard
// error handle (started from a console or with its output redirected), there as UTF-8.
#pragma once

#include "core/platform/log.h"

namespace orlune {

class WinLog final : public ILog {
public:
    void Write(const Text& line) override;
};

}  // namespace orlune
