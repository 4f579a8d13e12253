// The skinned message box: a frameless dialog in the player window's skin (caption bar, border, colours of
// core/player/skin.h), the message and the buttons in the Hangul font of 13 pixels. Every box the
// program shows is one of these. UI thread only.
#pragma once

#include <QString>
#include <vector>

#include "core/platform/forms.h"

class QDialog;
class QWidget;

namespace orlune::qt {

struct MessageBoxButton {
    QString text;
    MessageResult result;
};

struct MessageBoxContent {
    QString caption;
    MessageKind kind = MessageKind::Information;
    QString text;
    std::vector<MessageBoxButton> buttons;
    int defaultButton = 0;  // index into buttons: Enter
    int escapeButton = 0;   // index into buttons: Escape and closing the box
};

// Builds the box, modal to parent (nullptr: to the application); the caller owns it. The buttons are
// QPushButtons named "MessageButton<index>".
QDialog* MakeSkinnedMessageBox(QWidget* parent, const MessageBoxContent& content);

// Shows the box modally and returns the result of the button chosen (Escape: the escape button's).
MessageResult ShowSkinnedMessageBox(QWidget* parent, const MessageBoxContent& content);

}  // namespace orlune::qt
