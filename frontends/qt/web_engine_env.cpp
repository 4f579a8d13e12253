/*
 * Carries out the set-up the header declares: the sandbox switch when running as root, and shared
 * OpenGL contexts.
 */
#include "frontends/qt/web_engine_env.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QtGlobal>

namespace orlune::qt {

void PrepareWebEngineProcess() {
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

}  // namespace orlune::qt
