// The start-up check that the Flash control can be created, and the hidden start of a program whose end
// is awaited while the application's messages are served. UI thread only.
#pragma once

#include "core/platform/services.h"

namespace orlune {

// The embedded Flash Player ActiveX control.
inline constexpr TextView kFlashControlResource = u"Resource_flash";
// The Windows registration tool, found by the system's search rules.
inline constexpr TextView kRegistrationTool = u"regsvr32";
// Below the Windows directory: the 32-bit Flash folder, and the system copy of the control in it.
inline constexpr TextView kFlashFolder = u"\\SysWOW64\\Macromed\\Flash";
inline constexpr TextView kSystemControlFile = u"\\SysWOW64\\Macromed\\Flash\\Flash.ocx";
// The private copy's name, beside the executable (and in the Flash folder).
inline constexpr TextView kPrivateControlName = u"Flash64.ocx";

// When the Flash control cannot be created, registers the system copy if there is one, otherwise the
// private copy beside the executable, written from the resource when it is missing. Every failure is
// swallowed except one while writing the private copy, which is thrown.
void EnsureFlashControl(Services& services);

// Starts program hidden with the parameter text and serves the application's messages until it ends or
// the application terminates (the program then goes on running). Between two passes it sleeps until the
// program ends or a message arrives, so the wait takes no processor time. False only when it could not be
// started. The process handle is closed on every way out, also when serving the messages throws.
bool RunHiddenAndWait(Services& services, const Text& program, const Text& params);

// The registration tool's parameters for a control file: silent, the path quoted so that blanks in it
// reach the tool as one argument.
Text RegistrationParameters(const Text& controlPath);

}  // namespace orlune
