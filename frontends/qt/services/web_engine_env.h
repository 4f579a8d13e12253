// Process set-up that Qt WebEngine needs. Call PrepareWebEngineProcess first thing in main(), and
// ChooseWebEngineSettings once the QApplication exists, before the first web view or profile.
#pragma once

#include <QByteArray>
#include <QString>

namespace orlune::qt {

// Decides Chromium's sandbox (PrepareChromiumSandbox: kept, except for the root user, which is told so on
// stderr) and shares the OpenGL contexts, as web views in widgets require.
void PrepareWebEngineProcess();

// Sets the engine's flags (ChromiumFlagsFor) and, on a software OpenGL, Qt Quick's software renderer.
// Each is left alone when the user has set it (QTWEBENGINE_CHROMIUM_FLAGS, QT_QUICK_BACKEND).
void ChooseWebEngineSettings();

// The engine's flags: WebAssembly compiled by the baseline compiler only; on a software OpenGL (llvmpipe
// and the like, as on a virtual X server) the pages are also composited in software, since GPU-composited
// canvas content of the Flash page does not reach the screen there.
QByteArray ChromiumFlagsFor(bool softwareGl);

// True for the renderer names of software OpenGL implementations.
bool IsSoftwareRenderer(const QString& glRenderer);

}  // namespace orlune::qt
