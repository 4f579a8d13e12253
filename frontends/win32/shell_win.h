// Starting a program through the Windows shell without waiting (ShellExecuteW).
#pragma once

#include "core/platform/shell.h"

namespace orlune {

class WinShell final : public IShell {
public:
    // An empty verb is the default action; an empty directory is the caller's current folder.
    bool ShellExecute(WindowHandle owner, const Text& verb, const Text& file, const Text& parameters,
                      const Text& directory, int showCommand) override;
};

}  // namespace orlune
