// The small ports of the form framework over Qt widgets: the skin's interface texts, the address bar, a
// focusable panel, the file-open dialog, the localised message box and the files of a drop. UI thread
// only. Widgets passed in are not owned and must outlive the port.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <array>

#include "core/platform/forms.h"

class QLineEdit;
class QWidget;

namespace orlune::qt {

class QtSkinTexts final : public ISkinTexts {
public:
    void Set(SkinText role, const Text& text) override;
    Text Get(SkinText role) const override;

private:
    std::array<Text, kSkinTextCount> texts_;
};

class QtEditBox final : public IEditBox {
public:
    explicit QtEditBox(QLineEdit& edit);
    void SetText(const Text& text) override;
    Text GetText() const override;

private:
    QLineEdit& edit_;
};

class QtFocusable final : public IFocusable {
public:
    explicit QtFocusable(QWidget& widget);
    void SetFocus() override;
    bool Focused() const override;
    bool Visible() const override;

private:
    QWidget& widget_;
};

class QtFileOpenDialog final : public IFileOpenDialog {
public:
    // parent: the window the dialog is modal to.
    explicit QtFileOpenDialog(QWidget* parent);
    void SetFileName(const Text& name) override;
    Text FileName() const override;
    void ClearFilters() override;
    void AddFilter(const Text& displayName, const Text& mask) override;
    bool Execute() override;

    // The filters as the dialog shows them: "name (mask)".
    QStringList Filters() const { return filters_; }

private:
    QPointer<QWidget> parent_;
    Text fileName_;
    QStringList filters_;
};

// A message box whose caption and buttons are the skin's texts of its kind.
class QtMessageBox final : public IMessageBox {
public:
    QtMessageBox(QWidget* parent, const ISkinTexts& texts);
    MessageResult Show(MessageKind kind, MessageButtons buttons, const Text& text) override;

private:
    QPointer<QWidget> parent_;
    const ISkinTexts& texts_;
};

// The files of one drop, in the drop's order: local files by their path, other addresses as they are.
class QtDropHandle final : public IDropHandle {
public:
    explicit QtDropHandle(const QList<QUrl>& urls);
    std::uint32_t FileCount() override;
    std::uint32_t PathLength(std::uint32_t index) override;
    Text QueryPath(std::uint32_t index, std::uint32_t capacity) override;
    void Finish() override;
    bool Finished() const { return finished_; }

private:
    const Text& At(std::uint32_t index) const;

    std::vector<Text> paths_;
    bool finished_ = false;
};

}  // namespace orlune::qt
