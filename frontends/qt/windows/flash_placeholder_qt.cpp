// A Flash control that plays nothing: it keeps what the window sets (movie, base) and shows the movie's
// address. Stands in where no Flash runtime is built.
#include <QLabel>

#include "core/platform/errors.h"
#include "frontends/qt/text_qt.h"
#include "frontends/qt/windows/flash_factory_qt.h"

namespace orlune::qt {
namespace {

class PlaceholderFlashControl final : public QLabel, public IFlashControl {
public:
    explicit PlaceholderFlashControl(QWidget* parent) : QLabel(parent) {
        setAlignment(Qt::AlignCenter);
        setFocusPolicy(Qt::StrongFocus);
        setAutoFillBackground(true);
    }
    void LoadMovie(int, const Text& url) override { setText(ToQString(url)); }
    void PutBase(const Text& base) override { base_ = base; }
    Text GetBase() override { return base_; }
    Text CallFunction(const Text&) override { throw Error("no movie"); }
    void AlignClient() override {}
    void BringToFront() override { raise(); }
    void SendUIActivate() override {}
    void SetFocus() override { setFocus(Qt::OtherFocusReason); }
    bool Focused() const override { return hasFocus(); }
    bool Visible() const override { return isVisible(); }

private:
    Text base_;
};

}  // namespace

FlashParts CreatePlaceholderFlashControl(QWidget* parent, FSCommandHandler) {
    auto* control = new PlaceholderFlashControl(parent);
    return {control, control};
}

}  // namespace orlune::qt
