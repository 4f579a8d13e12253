#include "frontends/qt/services/web_engine_env.h"

#include <QCoreApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QtGlobal>

#include "frontends/qt/flash/flash_runtime.h"

namespace orlune::qt {
namespace {

// The renderer of the default OpenGL context; empty when there is none.
QString OpenGlRenderer() {
    QOpenGLContext context;
    if (!context.create()) return {};
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!context.makeCurrent(&surface)) return {};
    const auto* renderer = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    QString name = renderer != nullptr ? QString::fromLatin1(renderer) : QString();
    context.doneCurrent();
    return name;
}

}  // namespace

void PrepareWebEngineProcess() {
    PrepareChromiumSandbox();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

bool IsSoftwareRenderer(const QString& glRenderer) {
    if (glRenderer.isEmpty()) return true;
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"})
        if (glRenderer.contains(QLatin1String(name), Qt::CaseInsensitive)) return true;
    return false;
}

QByteArray ChromiumFlagsFor(bool softwareGl) {
    // WebAssembly is compiled by V8's baseline compiler only. Ruffle is 14 MB of it, compiled afresh on
    // every start (this engine keeps no compiled code for file:// pages); the optimising compiler's
    // background work competed with the movie for the cores and, measured on two cores, made the start
    // 0.4 s slower, the FSCommand round trips slower and the renderer 80 MiB larger, for no frame won.
    QByteArray flags = "--js-flags=--liftoff-only";
    if (softwareGl) flags += " --disable-gpu --disable-gpu-compositing";
    return flags;
}

void ChooseWebEngineSettings() {
    const bool chromiumFlagsSet = qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS");
    const bool quickBackendSet = qEnvironmentVariableIsSet("QT_QUICK_BACKEND");
    if (chromiumFlagsSet && quickBackendSet) return;
    const bool software = IsSoftwareRenderer(OpenGlRenderer());
    if (!chromiumFlagsSet) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", ChromiumFlagsFor(software));
    // The web views draw through Qt Quick: on a software OpenGL its own software renderer is cheaper.
    if (software && !quickBackendSet) qputenv("QT_QUICK_BACKEND", "software");
}

}  // namespace orlune::qt
