// Process set-up that Qt WebEngine needs before the QApplication exists. Call first thing in main().
#pragma once

namespace orlune::qt {

// Running as root, Chromium's sandbox refuses to start: it is switched off for this process and its
// children unless the environment already decides (QTWEBENGINE_DISABLE_SANDBOX). Also shares the OpenGL
// contexts, as web views in widgets require.
void PrepareWebEngineProcess();

}  // namespace orlune::qt
