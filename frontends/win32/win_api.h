// The Windows API headers as the front end uses them. The A/W macros that would rename members of the
// core's ports (ICommandLine::CharNext, IShell::ShellExecute) are removed; code here calls the W
// functions by their full names.
#pragma once

#include <windows.h>
#include <shellapi.h>

#undef CharNext
#undef ShellExecute
