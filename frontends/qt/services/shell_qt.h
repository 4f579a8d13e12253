// Starting a program without waiting: a detached process started from an argument vector, never through a
// command interpreter. UI thread only.
#pragma once

#include "core/platform/shell.h"

namespace orlune::qt {

class QtShell final : public IShell {
public:
    // verb "open" (or none) starts file; the parameter text is split into arguments by the program's own
    // tokenizer rules. Other verbs start nothing. The show command has no meaning here.
    bool ShellExecute(WindowHandle owner, const Text& verb, const Text& file, const Text& parameters,
                      const Text& directory, int showCommand) override;
};

}  // namespace orlune::qt
