// Deployment of the embedded PPAPI Flash plug-in into the per-user "PepperFlash" folders of Chrome and
// Edge. UI thread; serves no messages while it writes.
#pragma once

#include "core/platform/services.h"

namespace orlune {

// Folder suffixes below the local application-data folder.
inline constexpr TextView kChromePepperFlash = u"\\Google\\Chrome\\User Data\\PepperFlash";
inline constexpr TextView kEdgePepperFlash = u"\\Microsoft\\Edge\\User Data\\PepperFlash";
// The version folder added when no plug-in file was found to replace.
inline constexpr TextView kPepperFlashVersion = u"32.0.0.465";
inline constexpr TextView kPepperFlashFile = u"pepflashplayer.dll";
inline constexpr TextView kPepperFlashResource = u"Resource_flashdll";
inline constexpr TextView kFingerprintResource = u"manifest1";
inline constexpr TextView kManifestResource = u"manifest2";

// The local application-data folder: APPDATA with every "Roaming" replaced by "Local" (case-sensitive).
// Empty when APPDATA is not set.
Text LocalAppDataFolder(IEnvironment& environment);

// Overwrites every "pepflashplayer.dll" below the browser's plug-in folder (local application data +
// suffix); when there was none, writes the plug-in and both manifests into a new version folder.
// Throws on the first failure; files written before it stay.
void DeployPepperFlash(Services& services, const Text& suffix);

// Depth first through folder (no trailing backslash) and every subfolder, hidden and system ones and
// folder links included, each folder once (a link back into the scanned tree is not entered again):
// overwrites each file named exactly "pepflashplayer.dll" with the plug-in and sets replaced. A folder
// that cannot be listed is skipped. Throws on the first write that fails, leaving the rest unscanned.
void ReplacePepperFlashDlls(Services& services, const Text& folder, bool& replaced);

}  // namespace orlune
