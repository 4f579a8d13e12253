/*
 * Checks at start-up that the web folder holds the Flash page, its host script, Ruffle's loader,
 * and at least one Ruffle .wasm file and one core.ruffle.*.js file, each readable. Every missing
 * name or pattern is gathered before failing, so one orlune::Error names all of them, together
 * with the folder in native form.
 */
#include "frontends/qt/flash/ruffle_probe.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "core/platform/errors.h"

namespace orlune::qt {

void RuffleProbe::CreateAndRelease() {
    const QDir folder(webFolder_);
    QStringList missing;
    // Each name is relative to webFolder_. A folder of that name, or an unreadable file, counts as
    // missing.
    for (const char* name : {"flash.html", "flash-host.js", "ruffle/ruffle.js"}) {
        const QFileInfo file(folder.filePath(QString::fromLatin1(name)));
        if (!file.isFile() || !file.isReadable()) missing.append(QString::fromLatin1(name));
    }
    const QDir ruffle(folder.filePath(QStringLiteral("ruffle")));
    if (ruffle.entryList({QStringLiteral("*.wasm")}, QDir::Files | QDir::Readable).isEmpty())
        missing.append(QStringLiteral("ruffle/*.wasm"));
    if (ruffle.entryList({QStringLiteral("core.ruffle.*.js")}, QDir::Files | QDir::Readable).isEmpty())
        missing.append(QStringLiteral("ruffle/core.ruffle.*.js"));
    if (!missing.isEmpty()) {
        throw orlune::Error(("The Flash runtime (Ruffle) files are missing from the folder " +
                             QDir::toNativeSeparators(folder.absolutePath()) + " (" +
                             missing.join(QStringLiteral(", ")) + "). Reinstall the program.")
                                .toStdString());
    }
}

}  // namespace orlune::qt
