/*
 * Runs the Flash runtime probe at start-up. If the probe throws, it passes a message naming the
 * runtime folder, plus the exception text when there is one, to a report callback.
 * ShowRuntimeError is a report that shows a skinned modal box with one OK button.
 */
#include "frontends/qt/services/flash_check_qt.h"

#include <QDir>
#include <exception>

#include "frontends/qt/windows/message_box_qt.h"

namespace orlune::qt {

QString MissingRuntimeMessage(const QString& folder, const QString& detail) {
    QString text = QStringLiteral(
                       "Flash 런타임(Ruffle) 파일이 없어 무비를 재생할 수 없습니다.\n"
                       "다음 폴더에 런타임 파일이 있는지 확인하십시오:\n%1")
                       .arg(QDir::toNativeSeparators(folder));
    if (!detail.isEmpty()) text += QStringLiteral("\n\n") + detail;
    return text;
}

void CheckFlashRuntime(IFlashControlProbe& probe, const QString& folder,
                       const std::function<void(const QString& message)>& report) {
    QString detail;
    try {
        probe.CreateAndRelease();
        // A probe that returns normally means the runtime is present, and nothing is reported.
        return;
    } catch (const std::exception& e) {
        // An exception not derived from std::exception leaves detail empty, so the message has no
        // detail paragraph.
        detail = QString::fromUtf8(e.what());
    } catch (...) {
    }
    // An empty report is skipped, and anything a report throws is swallowed.
    try {
        if (report) report(MissingRuntimeMessage(folder, detail));
    } catch (...) {
        // The check never stops the start.
    }
}

void ShowRuntimeError(const QString& message) {
    ShowSkinnedMessageBox(nullptr, MessageBoxContent{.caption = QStringLiteral("오류"),
                                                     .kind = MessageKind::Error,
                                                     .text = message,
                                                     .buttons = {{QStringLiteral("확인"), MessageResult::Ok}}});
}

}  // namespace orlune::qt
