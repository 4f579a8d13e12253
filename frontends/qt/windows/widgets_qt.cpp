/*
 * Implements the small form-framework ports over Qt widgets. Skin texts are held in a fixed array
 * indexed by role. The message box builds its caption and button labels from those texts. The file
 * dialog collects filters and a preselected name, then runs Qt's own modal dialog. A drop handle
 * copies the dropped URLs into paths at construction and serves them by index.
 */
#include "frontends/qt/windows/widgets_qt.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QWidget>

#include "core/platform/errors.h"
#include "frontends/qt/text_qt.h"
#include "frontends/qt/windows/message_box_qt.h"

namespace orlune::qt {

// at() throws std::out_of_range for a role index of kSkinTextCount or more.
void QtSkinTexts::Set(SkinText role, const Text& text) { texts_.at(static_cast<std::size_t>(role)) = text; }

Text QtSkinTexts::Get(SkinText role) const { return texts_.at(static_cast<std::size_t>(role)); }

QtEditBox::QtEditBox(QLineEdit& edit) : edit_(edit) {}

void QtEditBox::SetText(const Text& text) { edit_.setText(ToQString(text)); }

Text QtEditBox::GetText() const { return ToText(edit_.text()); }

QtFocusable::QtFocusable(QWidget& widget) : widget_(widget) {}

void QtFocusable::SetFocus() {
    // A hidden control cannot take the focus; the framework raises an error for it.
    if (!widget_.isVisible()) throw Error("Cannot focus a disabled or invisible window");
    widget_.setFocus(Qt::OtherFocusReason);
}

bool QtFocusable::Focused() const { return widget_.hasFocus(); }

bool QtFocusable::Visible() const { return widget_.isVisible(); }

QtFileOpenDialog::QtFileOpenDialog(QWidget* parent) : parent_(parent) {}

void QtFileOpenDialog::SetFileName(const Text& name) { fileName_ = name; }

Text QtFileOpenDialog::FileName() const { return fileName_; }

void QtFileOpenDialog::ClearFilters() { filters_.clear(); }

void QtFileOpenDialog::AddFilter(const Text& displayName, const Text& mask) {
    // Qt name filters separate patterns with spaces. Example: "Audio" with "*.mp3;*.wav" becomes
    // "Audio (*.mp3 *.wav)".
    filters_ << QStringLiteral("%1 (%2)").arg(ToQString(displayName),
                                              ToQString(mask).replace(QLatin1Char(';'), QLatin1Char(' ')));
}

bool QtFileOpenDialog::Execute() {
    // parent_ is a QPointer, so a parent widget that has been destroyed yields null and the dialog
    // opens without a parent.
    QFileDialog dialog(parent_.data());
    // Qt's own dialog is used rather than the platform's.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!filters_.isEmpty()) dialog.setNameFilters(filters_);
    if (!fileName_.empty()) dialog.selectFile(ToQString(fileName_));
    // On cancel or an empty selection, fileName_ keeps its previous value.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    // Only the first selected file is kept; on Windows its separators become backslashes.
    fileName_ = ToText(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
    return true;
}

QtMessageBox::QtMessageBox(QWidget* parent, const ISkinTexts& texts) : parent_(parent), texts_(texts) {}

MessageResult QtMessageBox::Show(MessageKind kind, MessageButtons buttons, const Text& text) {
    const SkinText caption = CaptionOf(kind);
    MessageBoxContent content{
        .caption = ToQString(texts_.Get(caption)), .kind = kind, .text = ToQString(text), .buttons = {}};
    if (buttons == MessageButtons::YesNo) {
        content.buttons = {{ToQString(texts_.Get(SkinText::MsgBtnYes)), MessageResult::Yes},
                           {ToQString(texts_.Get(SkinText::MsgBtnNo)), MessageResult::No}};
        // Index 1 is the No button, so Escape answers No.
        content.escapeButton = 1;
    } else {
        content.buttons = {{ToQString(texts_.Get(SkinText::MsgBtnOk)), MessageResult::Ok}};
    }
    return ShowSkinnedMessageBox(parent_.data(), content);
}

QtDropHandle::QtDropHandle(const QList<QUrl>& urls) {
    for (const QUrl& url : urls)
        paths_.push_back(ToText(url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString()));
}

std::uint32_t QtDropHandle::FileCount() { return static_cast<std::uint32_t>(paths_.size()); }

std::uint32_t QtDropHandle::PathLength(std::uint32_t index) { return static_cast<std::uint32_t>(At(index).size()); }

Text QtDropHandle::QueryPath(std::uint32_t index, std::uint32_t capacity) {
    const Text& path = At(index);
    // Checked after At, so a bad index throws even when capacity is 0.
    if (capacity == 0) return {};
    // Up to capacity − 1 code units fit, leaving room for a terminator. Example: a 10-unit path
    // with capacity 5 yields its first 4.
    return path.substr(0, std::min<std::size_t>(path.size(), capacity - 1));
}

// Only records the call; Finished() reports it.
void QtDropHandle::Finish() { finished_ = true; }

const Text& QtDropHandle::At(std::uint32_t index) const {
    if (index >= paths_.size()) throw Error("no dropped file at that index");
    return paths_[index];
}

}  // namespace orlune::qt
