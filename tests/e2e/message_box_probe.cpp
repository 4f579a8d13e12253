// Shows one skinned message box of the player, as the program shows it, and prints the button chosen:
//   message_box_probe <warning|error|information|confirmation> <ok|yesno> <text>
// The skin's texts are the player window's (PlayerSkinTexts). Prints "result=<yes|no|ok|cancel|none>".
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "core/player/layout.h"
#include "frontends/qt/text_qt.h"
#include "frontends/qt/windows/fonts_qt.h"
#include "frontends/qt/windows/widgets_qt.h"

int main(int argc, char** argv) {
    using namespace orlune;
    if (argc != 4) {
        std::fprintf(stderr, "usage: message_box_probe <warning|error|information|confirmation> <ok|yesno> <text>\n");
        return 2;
    }
    QApplication application(argc, argv);
    qt::InstallFontSubstitutes();
    const char* kindName = argv[1];
    MessageKind kind = MessageKind::Information;
    if (std::strcmp(kindName, "warning") == 0)
        kind = MessageKind::Warning;
    else if (std::strcmp(kindName, "error") == 0)
        kind = MessageKind::Error;
    else if (std::strcmp(kindName, "confirmation") == 0)
        kind = MessageKind::Confirmation;
    else if (std::strcmp(kindName, "information") != 0)
        return 2;
    const MessageButtons buttons = std::strcmp(argv[2], "yesno") == 0 ? MessageButtons::YesNo : MessageButtons::Ok;

    qt::QtSkinTexts texts;
    for (const auto& [role, text] : PlayerSkinTexts()) texts.Set(role, text);
    qt::QtMessageBox box(nullptr, texts);
    const MessageResult result = box.Show(kind, buttons, qt::ToText(QString::fromLocal8Bit(argv[3])));
    const char* names[] = {"yes", "no", "ok", "cancel", "none"};
    std::printf("result=%s\n", names[static_cast<int>(result)]);
    return 0;
}
