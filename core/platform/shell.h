// Starting a program through the shell, without waiting (ShellExecuteW).
#pragma once

#include "core/platform/forms.h"
#include "core/platform/text.h"

namespace orlune {

inline constexpr int kSwHide = 0;
inline constexpr int kSwShow = 5;

class IShell {
public:
    virtual ~IShell() = default;
    // Starts file with the parameter text (a command line as the program's tokenizer reads it: blanks
    // separate arguments, double quotes group them) in the working folder. Never through a command
    // interpreter. False when the start failed.
    virtual bool ShellExecute(WindowHandle owner, const Text& verb, const Text& file, const Text& parameters,
                              const Text& directory, int showCommand) = 0;
};

class NullShell : public IShell {
public:
    bool ShellExecute(WindowHandle, const Text&, const Text&, const Text&, const Text&, int) override { return false; }
};

}  // namespace orlune
