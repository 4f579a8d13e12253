/*
 * Emulates ShellExecute's open verb, compared without ASCII case, by starting file as a detached
 * process. The arguments are split from the parameter text, and directory becomes the working
 * directory. The owner and show command are ignored.
 */
#include "frontends/qt/services/shell_qt.h"

#include <QProcess>
#include <QStringList>

#include "core/player/Main.h"
#include "frontends/qt/text_qt.h"

namespace orlune::qt {

bool QtShell::ShellExecute(WindowHandle, const Text& verb, const Text& file, const Text& parameters,
                           const Text& directory, int) {
    if (!verb.empty() && AsciiLower(verb) != u"open") return false;
    if (file.empty()) return false;
    QStringList arguments;
    for (const Text& argument : SplitParameters(parameters)) arguments << ToQString(argument);
    return QProcess::startDetached(ToQString(file), arguments, ToQString(directory));
}

}  // namespace orlune::qt
