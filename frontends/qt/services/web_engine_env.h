// Process set-up that Qt WebEngine needs. Call PrepareWebEngineProcess first thing in main(), and
// ChooseWebEngineCompositing once the QApplication exists, before the first web view or profile.
#pragma once

#include <QString>

namespace orlune::qt {

// Decides Chromium's sandbox (PrepareChromiumSandbox: kept, except for the root user, which is told so on
// stderr) and shares the OpenGL contexts, as web views in widgets require.
void PrepareWebEngineProcess();

// On a software OpenGL (llvmpipe and the like, as on a virtual X server) the pages are composited in
// software: GPU-composited canvas content of the Flash page does not reach the screen there. Left alone
// when QTWEBENGINE_CHROMIUM_FLAGS is set.
void ChooseWebEngineCompositing();

// True for the renderer names of software OpenGL implementations.
bool IsSoftwareRenderer(const QString& glRenderer);

}  // namespace orlune::qt
