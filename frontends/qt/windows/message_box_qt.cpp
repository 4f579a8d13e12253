/*
 * Builds and runs the program's message boxes. MakeSkinnedMessageBox assembles a frameless modal
 * QDialog from the frame skin and the message-box skin. ShowSkinnedMessageBox runs that dialog and
 * turns its return code back into a MessageResult. Each button ends the dialog with its index plus
 * one, which keeps 0, the code QDialog returns on Escape or close, free to stand for the escape
 * button. The dialog is the Qt parent of every widget and layout built here, so deleting it frees
 * them all.
 */
#include "frontends/qt/windows/message_box_qt.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "core/player/skin.h"
#include "frontends/qt/text_qt.h"
#include "frontends/qt/windows/fonts_qt.h"
#include "frontends/qt/windows/skin_frame_qt.h"

namespace orlune::qt {
namespace {

// Information, and any kind the switch does not list, gets the information icon.
QStyle::StandardPixmap KindIcon(MessageKind kind) {
    switch (kind) {
        case MessageKind::Warning:
            return QStyle::SP_MessageBoxWarning;
        case MessageKind::Error:
            return QStyle::SP_MessageBoxCritical;
        case MessageKind::Confirmation:
            return QStyle::SP_MessageBoxQuestion;
        case MessageKind::Information:
            break;
    }
    return QStyle::SP_MessageBoxInformation;
}

}  // namespace

QDialog* MakeSkinnedMessageBox(QWidget* parent, const MessageBoxContent& content) {
    const FrameSkin& skin = PlayerFrameSkin();
    const MessageBoxSkin& look = PlayerMessageBoxSkin();
    const QFont font = LayoutFont(ToQString(look.font), look.fontPixels);
    // Turns a skin colour into the #rrggbb text the style sheets below take.
    const auto hex = [](std::uint32_t rgb) { return SkinColor(rgb).name(); };
    // Frameless: the SkinCaptionBar added below stands in for the system title bar.
    auto* box = new QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint);
    box->setObjectName(QStringLiteral("bsSkinMessage1"));
    box->setWindowTitle(content.caption);
    box->setModal(true);
    QPalette palette = box->palette();
    // The border colour fills the window, and shows in the outer layout's margins around the
    // caption bar and body.
    palette.setColor(QPalette::Window, SkinColor(skin.border));
    box->setPalette(palette);
    box->setAutoFillBackground(true);

    auto* outer = new QVBoxLayout(box);
    outer->setContentsMargins(skin.borderWidth, skin.borderWidth, skin.borderWidth, skin.borderWidth);
    outer->setSpacing(0);
    outer->addWidget(new SkinCaptionBar(*box, false));

    auto* body = new QWidget(box);
    body->setObjectName(QStringLiteral("MessageBody"));
    // %1..%7 are filled by the seven-argument arg call. Each following single arg replaces the
    // lowest marker left, so %8 gets the minimum width and %9 the height; swapping those two calls
    // would swap the values.
    body->setStyleSheet(
        QStringLiteral("QWidget#MessageBody { background: %1; }"
                       "QPushButton { color: %2; background: %7; border: 1px solid %3; border-radius: 3px;"
                       " min-width: %8px; min-height: %9px; padding: 0 10px; }"
                       "QPushButton:hover { background: %4; }"
                       "QPushButton:pressed { background: %5; }"
                       "QPushButton:default { border-color: %6; }")
            .arg(hex(look.background), hex(skin.buttonText), hex(skin.buttonEdge), hex(skin.buttonHot),
                 hex(skin.buttonPressed), hex(skin.border), hex(skin.buttonFace))
            .arg(look.buttonMinWidth)
            .arg(look.buttonHeight));
    outer->addWidget(body);
    auto* column = new QVBoxLayout(body);
    // The bottom padding is three quarters of the others; for example, 16 gives 12.
    column->setContentsMargins(look.padding, look.padding, look.padding, look.padding * 3 / 4);
    column->setSpacing(look.spacing);

    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    auto* icon = new QLabel(body);
    // The icon comes from the current style, sized to the skin's icon size.
    icon->setPixmap(box->style()->standardIcon(KindIcon(content.kind)).pixmap(look.iconSize, look.iconSize));
    icon->setAlignment(Qt::AlignTop);
    row->addWidget(icon);
    auto* message = new QLabel(content.text, body);
    message->setObjectName(QStringLiteral("MessageText"));
    message->setFont(font);
    message->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(hex(look.text)));
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // With word wrap on, long messages break between these widths instead of widening the box.
    message->setMinimumWidth(look.textMinWidth);
    message->setMaximumWidth(look.textMaxWidth);
    row->addWidget(message, 1);
    column->addLayout(row);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    for (std::size_t i = 0; i < content.buttons.size(); ++i) {
        auto* button = new QPushButton(content.buttons[i].text, body);
        button->setObjectName(QStringLiteral("MessageButton%1").arg(i));
        button->setFont(font);
        // autoDefault is off, so moving focus between buttons does not change which one Enter
        // presses; only defaultButton is the default.
        button->setAutoDefault(false);
        button->setDefault(static_cast<int>(i) == content.defaultButton);
        // done(i + 1): the first button returns 1, which keeps 0 free for the reject path.
        QObject::connect(button, &QPushButton::clicked, box, [box, i] { box->done(static_cast<int>(i) + 1); });
        buttons->addWidget(button);
        if (static_cast<int>(i) == content.defaultButton) button->setFocus();
    }
    buttons->addStretch(1);
    column->addLayout(buttons);

    // The box is sized before it is moved, so centring uses its final size.
    box->adjustSize();
    // Centred on its owner, or on the screen.
    const QRect area = parent != nullptr && parent->isVisible() ? parent->frameGeometry()
                       : QGuiApplication::primaryScreen() != nullptr
                           ? QGuiApplication::primaryScreen()->availableGeometry()
                           : QRect();
    // With no visible parent and no primary screen the rect is invalid, and the box keeps the
    // position Qt gives it.
    if (area.isValid()) box->move(area.center() - box->rect().center());
    return box;
}

MessageResult ShowSkinnedMessageBox(QWidget* parent, const MessageBoxContent& content) {
    // With no buttons the box is never built, and the result is None.
    if (content.buttons.empty()) return MessageResult::None;
    QDialog* box = MakeSkinnedMessageBox(parent, content);
    // Escape and closing the box reject it: the escape button's result.
    const int chosen = box->exec();
    delete box;
    // The second button returns 2, which is index 1. Escape returns 0, which falls back to
    // escapeButton. An index outside the list gives None.
    const int index = chosen >= 1 ? chosen - 1 : content.escapeButton;
    if (index < 0 || index >= static_cast<int>(content.buttons.size())) return MessageResult::None;
    return content.buttons[static_cast<std::size_t>(index)].result;
}

}  // namespace orlune::qt
